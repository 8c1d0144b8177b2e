/*
 * Compares text shots with the screens the program should show, cell by cell. Small checks for
 * text, desktop, help line, frame and shadow are combined into checks of whole menus and screens.
 * Each first confirms through IsTextShot that there are cells to read; most then gather their
 * results in a Findings and return them together. Positions count from 1, and rectangles include
 * both ends.
 */
#include "tests/support/TextScreenChecks.h"

#include <cstring>

namespace kov::tests {
namespace {

CellRead Codes(const Shot& shot) { return ShotCodes(shot); }

CellRead Attributes(const Shot& shot) { return ShotAttributes(shot); }

// Inside the frame lie rows 9 to 15 and columns 20 to 61: seven lines of 42 cells.
constexpr Box kDescriptionBox{8, 19, 16, 62};

// The last column follows from the label: 22 characters from column 9 end at 9 + 22 - 1 = 30. A
// changed label needs its last column changed with it, and the gaps in IsMainBar too.
struct BarEntry {
  int first, last;
  const char* label;
  int helpColumn;
  const char* help;
};
const BarEntry kMainBar[] = {
    {1, 6, " Exit ", 32, "Exit this program"},
    {9, 30, " Select display graph ", 23, "Enter data file name or ID for graph"},
    {32, 67, " Select number of samples to display", 5,
     "Select number of samples to display - appears only after file name entry"},
};

// The text starts at this column; IsMainScreen fills the cells on both sides with spaces.
struct DescriptionLine {
  int column;
  const char* text;
};
const DescriptionLine kDescription[] = {
    {23, "  A simple graphing program for ZU's"},  {22, "KOVALENTOMETER data file. It has it's"},
    {22, "limitations, but still a very useful "}, {22, "program. The total number of samples "},
    {22, "displayed per screen is limited to:- "}, {22, "500, 250, 100, 50 and 25.            "},
    {22, "Maximum number of samples = 5000     "},
};

// The 34 characters fill columns 1 to 34, which is why IsMainScreen expects the desktop from
// column 35.
const Text kTitle = "KOVALENTOMETER DATA GRAPH ver 2.00";
constexpr std::uint8_t kTitleAttr = 0x87;  // light grey on dark grey, the background bright

}  // namespace

::testing::AssertionResult IsTextShot(const Shot& shot) {
  if (shot.mode != 0) return ::testing::AssertionFailure() << "a shot of mode " << shot.mode << ", not of text mode 0";
  // Shots of other modes and shots with missing rows stop here with a readable message, before a
  // cell reader could throw.
  if (shot.rows.size() != 25 || shot.attributes.size() != 25) {
    return ::testing::AssertionFailure() << "a text shot of " << shot.rows.size() << " rows";
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult HasText(const Shot& shot, int row, int column, const Text& text) {
  if (auto shotOk = IsTextShot(shot); !shotOk) return shotOk;
  return TextIs(Codes(shot), row, column, text);
}

::testing::AssertionResult IsDesktop(const Shot& shot, const Box& cells) {
  if (auto shotOk = IsTextShot(shot); !shotOk) return shotOk;
  Findings findings;
  // Code and attribute are both needed: a blank in the desktop's colours, or a block in others, is
  // not desktop.
  findings.Add(EveryCodeIs(Codes(shot), cells, kBlock), "the desktop");
  findings.Add(EveryAttributeIs(Attributes(shot), cells, kDesktopAttr), "the desktop");
  return findings.Result();
}

::testing::AssertionResult IsHelpLine(const Shot& shot, int column, const std::string& text) {
  if (auto shotOk = IsTextShot(shot); !shotOk) return shotOk;
  // This is the first column after the text: "Exit this program" at column 32 has 17 characters,
  // so columns 49 to 80 must be blank.
  const int end = column + static_cast<int>(text.size());
  Findings findings;
  findings.Add(EveryAttributeIs(Attributes(shot), {25, 1, 25, 80}, kHelpAttr), "the help line");
  findings.Add(TextIs(Codes(shot), 25, column, text), "the help line");
  // Text at column 1 has nothing before it, and text that reaches column 80 has nothing after it;
  // the two conditions avoid asking for a rectangle with no cells.
  if (column > 1) findings.Add(EveryCodeIs(Codes(shot), {25, 1, 25, column - 1}, ' '), "before the help text");
  if (end <= 80) findings.Add(EveryCodeIs(Codes(shot), {25, end, 25, 80}, ' '), "after the help text");
  return findings.Result();
}

::testing::AssertionResult IsBox(const Shot& shot, const Box& box, std::uint8_t attribute) {
  if (auto shotOk = IsTextShot(shot); !shotOk) return shotOk;
  const CellRead codes = Codes(shot);
  Findings findings;
  findings.Add(EveryCodeIs(codes, {box.top, box.left, box.top, box.left}, 218), "top left corner");
  findings.Add(EveryCodeIs(codes, {box.top, box.right, box.top, box.right}, 191), "top right corner");
  findings.Add(EveryCodeIs(codes, {box.bottom, box.left, box.bottom, box.left}, 192), "bottom left corner");
  findings.Add(EveryCodeIs(codes, {box.bottom, box.right, box.bottom, box.right}, 217), "bottom right corner");
  // A box two columns wide has corners but no cells between them; the same goes for a box two rows
  // high below.
  if (box.right - box.left > 1) {
    findings.Add(EveryCodeIs(codes, {box.top, box.left + 1, box.top, box.right - 1}, 196), "top side");
    findings.Add(EveryCodeIs(codes, {box.bottom, box.left + 1, box.bottom, box.right - 1}, 196), "bottom side");
  }
  if (box.bottom - box.top > 1) {
    findings.Add(EveryCodeIs(codes, {box.top + 1, box.left, box.bottom - 1, box.left}, 179), "left side");
    findings.Add(EveryCodeIs(codes, {box.top + 1, box.right, box.bottom - 1, box.right}, 179), "right side");
  }
  const CellRead attributes = Attributes(shot);
  // The four sides overlap at the corners, which are simply checked twice. The inside of the box
  // is not looked at, so callers check it themselves.
  for (const Box& side :
       {Box{box.top, box.left, box.top, box.right}, Box{box.bottom, box.left, box.bottom, box.right},
        Box{box.top, box.left, box.bottom, box.left}, Box{box.top, box.right, box.bottom, box.right}}) {
    findings.Add(EveryAttributeIs(attributes, side, attribute), "the frame");
  }
  return findings.Result();
}

::testing::AssertionResult HasShadow(const Shot& shot, const Box& box, int firstColumn) {
  if (auto shotOk = IsTextShot(shot); !shotOk) return shotOk;
  // For a box on rows 10 to 14 and columns 17 to 62, the shadow covers columns 63 and 64 on rows
  // 11 to 15, and row 15 from the given first column to column 64.
  const int below = box.bottom + 1;
  const CellRead codes = Codes(shot), attributes = Attributes(shot);
  Findings findings;
  findings.Add(EveryCodeIs(codes, {box.top + 1, box.right + 1, below, box.right + 2}, kBlock), "the shadow's columns");
  findings.Add(EveryAttributeIs(attributes, {box.top + 1, box.right + 1, below, box.right + 2}, kBlackAttr),
               "the shadow's columns");
  findings.Add(EveryCodeIs(codes, {below, firstColumn, below, box.right + 2}, kBlock), "the shadow's row");
  findings.Add(EveryAttributeIs(attributes, {below, firstColumn, below, box.right + 2}, kBlackAttr),
               "the shadow's row");
  // The three cells just past the shadow's ends must still be desktop, so a shadow that is too
  // long fails as well. They also set the limits: the first column must be at least 2 and the
  // box's right side at most 77, or a cell off the screen is read.
  findings.Add(EveryAttributeIs(attributes, {box.top, box.right + 1, box.top, box.right + 1}, kDesktopAttr),
               "above the shadow");
  findings.Add(EveryAttributeIs(attributes, {below, firstColumn - 1, below, firstColumn - 1}, kDesktopAttr),
               "left of the shadow");
  findings.Add(EveryAttributeIs(attributes, {below, box.right + 3, below, box.right + 3}, kDesktopAttr),
               "right of the shadow");
  return findings.Result();
}

::testing::AssertionResult IsPopUpMenu(const Shot& shot, const Box& box, int shadowColumn,
                                       const std::vector<MenuEntry>& entries, int current) {
  if (auto shotOk = IsTextShot(shot); !shotOk) return shotOk;
  Findings findings;
  findings.Add(IsBox(shot, box, kBarAttr), "the pop-up's box");
  // Labels start right beside the left frame, so the frame itself keeps the bar's attribute even
  // on the current entry's row.
  const int first = box.left + 1;
  // Entries count from 1 here, to match the number of the current one.
  for (int e = 1; e <= static_cast<int>(entries.size()); ++e) {
    const MenuEntry& entry = entries[static_cast<std::size_t>(e - 1)];
    const int width = static_cast<int>(std::strlen(entry.label));
    const std::string what = "entry " + std::to_string(e);
    findings.Add(HasText(shot, entry.row, first, entry.label), what);
    // The highlight covers the label alone; the rest of the row up to the frame keeps the bar's
    // attribute, as the next check confirms.
    findings.Add(shot.AllAttr(entry.row, first, entry.row, first + width - 1, e == current ? kHighlightAttr : kBarAttr),
                 what + (e == current ? " (current)" : ""));
    // A label that fills the whole inside of the box leaves no cells to check.
    if (first + width <= box.right - 1) {
      findings.Add(shot.AllAttr(entry.row, first + width, entry.row, box.right - 1, kBarAttr),
                   what + " after its label");
    }
  }
  findings.Add(HasShadow(shot, box, shadowColumn));
  // The row right below the box holds the shadow, so the desktop is expected from two rows below;
  // it ends at row 24 because row 25 is the help line.
  findings.Add(IsDesktop(shot, {box.bottom + 2, 1, 24, 80}), "below the pop-up");
  // The current entry must be from 1 to the number of entries, as it indexes the list here. Its
  // help text ties the highlight to the help line: moving one without the other fails.
  const MenuEntry& entry = entries[static_cast<std::size_t>(current - 1)];
  findings.Add(IsHelpLine(shot, entry.helpColumn, entry.help));
  return findings.Result();
}

::testing::AssertionResult IsMainBar(const Shot& shot, int current) {
  if (auto shotOk = IsTextShot(shot); !shotOk) return shotOk;
  // The number is checked before it is used as an index into the three entries.
  if (current < 1 || current > 3) return ::testing::AssertionFailure() << "the main bar has no entry " << current;
  Findings findings;
  for (int e = 1; e <= 3; ++e) {
    const BarEntry& entry = kMainBar[e - 1];
    const std::string what = "the bar's entry " + std::to_string(e);
    findings.Add(HasText(shot, 1, entry.first, entry.label), what);
    findings.Add(shot.AllAttr(1, entry.first, 1, entry.last, e == current ? kHighlightAttr : kBarAttr),
                 what + (e == current ? " (current)" : ""));
  }
  // Together with the entries at 1 to 6, 9 to 30 and 32 to 67, these gaps cover all 80 columns of
  // the bar. Only their attribute is compared, not their characters.
  for (const Box& gap : {Box{1, 7, 1, 8}, Box{1, 31, 1, 31}, Box{1, 68, 1, 80}}) {
    findings.Add(shot.AllAttr(gap.top, gap.left, gap.bottom, gap.right, kBarAttr), "the bar between its entries");
  }
  const BarEntry& entry = kMainBar[current - 1];
  findings.Add(IsHelpLine(shot, entry.helpColumn, entry.help));
  findings.Expect(!shot.cursorShown, "the cursor is shown");
  return findings.Result();
}

::testing::AssertionResult IsMainScreen(const Shot& shot, int current) {
  if (auto shotOk = IsTextShot(shot); !shotOk) return shotOk;
  const Box& box = kDescriptionBox;
  Findings findings;
  findings.Add(IsMainBar(shot, current));
  findings.Add(IsBox(shot, box, 0x70), "the description box");
  // This covers the attributes inside the frame; the characters there are compared line by line
  // below.
  findings.Add(shot.AllAttr(box.top + 1, box.left + 1, box.bottom - 1, box.right - 1, 0x70), "the description box");
  for (int row = 9; row <= 15; ++row) {
    const DescriptionLine& line = kDescription[row - 9];
    // The number of blanks up to the right frame: the first line has 36 characters from column 23
    // to 58, so 3 remain up to column 61. With 3 blanks in front, the whole line is 42 characters
    // and leaves no inner cell unchecked.
    const int after = box.right - 1 - (line.column + static_cast<int>(std::strlen(line.text)) - 1);
    const Text whole = Text(static_cast<std::size_t>(line.column - box.left - 1), ' ') + line.text +
                       Text(static_cast<std::size_t>(after), ' ');
    findings.Add(HasText(shot, row, box.left + 1, whole), "the description");
  }
  findings.Add(HasShadow(shot, box, 21), "the description box");
  // These rectangles fit around the box and its shadow without gaps: row 8 is desktop from column
  // 63 because the shadow starts one row lower, rows 9 to 17 only from column 65, and row 17 also
  // at columns 19 and 20, left of the shadow's row.
  findings.Add(IsDesktop(shot, {2, 1, 7, 80}));
  findings.Add(IsDesktop(shot, {8, 1, 17, 18}));
  findings.Add(IsDesktop(shot, {8, 63, 8, 80}));
  findings.Add(IsDesktop(shot, {9, 65, 17, 80}));
  findings.Add(IsDesktop(shot, {17, 19, 17, 20}));
  findings.Add(IsDesktop(shot, {18, 1, 23, 80}));
  findings.Add(HasText(shot, 24, 1, kTitle), "the title");
  findings.Add(shot.AllAttr(24, 1, 24, static_cast<int>(kTitle.size()), kTitleAttr), "the title");
  findings.Add(IsDesktop(shot, {24, 35, 24, 80}), "after the title");
  return findings.Result();
}

::testing::AssertionResult IsMissingFileBox(const Shot& shot, const std::string& path) {
  if (auto shotOk = IsTextShot(shot); !shotOk) return shotOk;
  constexpr Box kBox{10, 17, 14, 62};
  constexpr std::uint8_t kWhiteOnRed = 0x4F;
  const std::string message = path + " data file DOES NOT EXIST";
  // The first column after the message, which starts at column 21. Its fixed part has 25
  // characters, so a path of 16 fills the line exactly up to column 61 and the check for blanks
  // after it is left out.
  const int end = 21 + static_cast<int>(message.size());
  Findings findings;
  findings.Add(IsBox(shot, kBox, kWhiteOnRed), "the missing-file box");
  // Frame and inside share one attribute, so the whole rectangle is checked at once.
  findings.Add(shot.AllAttr(kBox.top, kBox.left, kBox.bottom, kBox.right, kWhiteOnRed), "the missing-file box");
  findings.Add(HasText(shot, 12, 21, message), "the message");
  findings.Add(shot.AllCode(12, 18, 12, 20, ' '), "before the message");
  if (end <= 61) findings.Add(shot.AllCode(12, end, 12, 61, ' '), "after the message");
  findings.Add(shot.AllCode(11, 18, 11, 61, ' '), "the box's first row");
  findings.Add(shot.AllCode(13, 18, 13, 61, ' '), "the box's last row");
  // No shadow, and nothing left of what was on the screen before.
  findings.Add(IsDesktop(shot, {2, 1, 9, 80}));
  // The desktop must touch the box on both sides and below. Row 24 is included, so the main
  // screen's title must be gone, while rows 1 and 25 are not examined here.
  findings.Add(IsDesktop(shot, {10, 1, 14, 16}));
  findings.Add(IsDesktop(shot, {10, 63, 14, 80}));
  findings.Add(IsDesktop(shot, {15, 1, 24, 80}));
  return findings.Result();
}

}  // namespace kov::tests
