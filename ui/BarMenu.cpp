/*
 * Runs a menu from drawing to choice, either as a bar on row 1 or as a shadowed pop-up. After the
 * entries are drawn, each turn of the loop highlights the current one, shows its help, reports the
 * layout to the screen services and waits for a key. The key moves the selection or ends the loop,
 * and the same keys act differently in the two forms.
 */
#include "ui/BarMenu.h"

#include "screen/TextOps.h"
#include "ui/Drawing.h"

namespace kov {

namespace {

// The length is given because the first character is NUL, where a plain C string would end.
const Text kUp("\0H", 2), kDown("\0P", 2), kLeft("\0K", 2), kRight("\0M", 2);

// The four lists of the menu table, as one call of the menu reads them.
struct Entries {
  const MenuTexts& labels;
  const MenuPositions& rows;
  const MenuPositions& columns;
};

void PrintLabel(ScreenServices& s, const Entries& e, int entry) {
  s.SetCursor(e.rows[entry], e.columns[entry]);
  s.PrintText(e.labels[entry]);
}

void DrawPopUpFrame(ScreenServices& s, const Entries& e, int n) {
  FillDesktop(s);
  int firstWidth = static_cast<int>(e.labels[1].size());
  s.SetColours(15, 3);
  DrawBox(s, e.rows[1] - 1, e.columns[1] - 1, e.rows[n] + 1, e.columns[1] + firstWidth + 1);
  s.SetColours(0, 8);
  // With 12-wide labels at column 10 on rows 5 to 8, the box ends at column 23 and row 9. The side
  // shadow takes columns 24 and 25 on rows 5 to 9, and the bottom one columns 12 to 25 on row 10.
  // The two meet only if the first and last labels are equally wide.
  DrawShadow(s, {.firstRow = e.rows[1],
                 .lastRow = e.rows[1] + n,
                 .column = e.columns[1] + firstWidth + 2,
                 .bottomRow = e.rows[n] + 2,
                 .bottomColumn = e.columns[n] + 2,
                 .bottomWidth = static_cast<int>(e.labels[n].size()) + 2});
}

// Where the entries stand, as drawn: the pop-up's box is as wide as its first label.
MenuNotice NoticeOf(const Entries& e, int n, bool bar, int sel) {
  MenuNotice notice;
  notice.bar = bar;
  notice.current = sel;
  for (int i = 1; i <= n; ++i) {
    // Both end columns are inclusive: a 4-wide label at column 5 spans 5 to 8.
    notice.entries.push_back(
        CellSpan{e.rows[i], e.columns[i], e.columns[i] + static_cast<int>(e.labels[i].size()) - 1});
  }
  if (!bar) {
    notice.boxTop = e.rows[1] - 1;
    notice.boxLeft = e.columns[1] - 1;
    notice.boxBottom = e.rows[n] + 1;
    notice.boxRight = e.columns[1] + static_cast<int>(e.labels[1].size()) + 1;
  }
  return notice;
}

}  // namespace

void HelpLine(ScreenServices& s, const Text& text) {
  s.SetColours(0, 3);
  s.SetCursor(25, 1);
  s.PrintText(Spaces(80));
  PrintCentred(s, 25, text);
}

std::int16_t BarMenu(ScreenServices& s, const std::int16_t& startSelection, const std::int16_t& entryCount,
                     const MenuTexts& labels, const MenuPositions& rows, const MenuPositions& columns,
                     const MenuTexts& helpTexts, const std::int16_t& barMode) {
  const Entries table{labels, rows, columns};
  const int n = entryCount;
  const bool bar = barMode != kPopUpMenu;
  int sel = startSelection;

  if (bar) {
    s.SetColours(15, 3);
    s.SetCursor(1, 1);
    s.PrintText(Spaces(80));
  } else {
    DrawPopUpFrame(s, table, n);
  }
  s.SetColours(15, 3);
  for (int i = 1; i <= n; ++i) PrintLabel(s, table, i);

  bool done = false;
  while (!done) {
    s.SetColours(0, 7);
    PrintLabel(s, table, sel);
    HelpLine(s, helpTexts[sel]);
    s.NoticeMenuShown(NoticeOf(table, n, bar, sel));
    Text key = s.PollKey();
    while (key.empty()) {
      s.WaitForKey();
      key = s.PollKey();
    }
    // Repaints the entry in the normal colours before sel changes; otherwise the old highlight
    // would stay.
    s.SetColours(15, 3);
    PrintLabel(s, table, sel);

    if (key == kUp) {
      if (bar) {
        s.Beep();
      } else {
        // Wraps upwards: with 5 entries, 1 goes to (4 % 5) + 1 = 5.
        sel = ((n + sel - 2) % n) + 1;
      }
    } else if (key == kDown) {
      if (bar) {
        done = true;
      } else {
        sel = (sel % n) + 1;
      }
    } else if (key == kLeft) {
      if (bar) {
        sel = ((n + sel - 2) % n) + 1;
      } else {
        sel = kMenuToLeft;
        done = true;
      }
    } else if (key == kRight) {
      if (bar) {
        sel = (sel % n) + 1;
      } else {
        sel = kMenuToRight;
        done = true;
      }
    } else if (key == "\r") {
      done = true;
    } else if (key == "\x1b") {
      sel = kMenuCancelled;
      done = true;
    } else {
      s.Beep();
    }
  }
  s.NoticeMenuLeft();
  return static_cast<std::int16_t>(sel);
}

}  // namespace kov
