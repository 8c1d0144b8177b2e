// The set-up dialogs of a graph: the scale menu, the reference-voltage and file-name dialogs and
// the samples-per-screen menu, driven through kovgraph-replay.
#include <gtest/gtest.h>

#include "tests/support/Recording.h"
#include "tests/support/ScenarioHarness.h"
#include "tests/support/SetupScenario.h"
#include "tests/support/TextScreenChecks.h"

namespace kov::tests {
namespace {

// A pop-up menu of the set-up: its name in a failure, its box, the column its shadow's bottom
// row starts at and its entries.
struct SetupMenu {
  const char* name;
  // The numbers are top row, left column, bottom row and right column, counted from 1 with the
  // frame included. {2, 8, 6, 53} leaves rows 3 to 5 for the three entries and columns 9 to 52
  // inside, one more than a 43-character label fills.
  Box box;
  // Three columns right of the box's left edge in both menus: 8 gives 11 and 33 gives 36.
  int shadowColumn;
  std::vector<MenuEntry> entries;
};

// clang-format off
// The labels are 43 characters from column 9.
const SetupMenu kScaleMenu = {"the scale menu", {2, 8, 6, 53}, 11, {
    {3, " auto select scale                         ", 20, "0 to 2 volt, 0 to 20v scale (auto select)"},
    {4, " -.1v / 0v / +.1v scale (10mv resolution)  ", 10, "-.1v / 0v / +.1v (10mv resolution). Need to set ref. voltage."},
    {5, " -.01v / 0v / +.01v scale (1mv resolution) ", 10, "-.01v / 0v / +.01v (1mv resolution). Need to set ref. voltage."},
}};

// The desktop below its box also shows that the summary panel is gone.
const SetupMenu kSamplesMenu = {"the samples menu", {2, 33, 8, 40}, 36, {
    {3, " 500 ", 17, "500 samples displayed or 20 samples per division"},
    {4, " 250 ", 17, "250 samples displayed or 10 samples per division"},
    {5, " 100 ", 18, "100 samples displayed or 4 samples per division"},
    {6, " 50 ", 18, "50 samples displayed or 2 samples per division"},
    {7, " 25  ", 18, "25 samples displayed or 1 sample per division"},
}};
// clang-format on

// `menu` with entry `current` highlighted, the main bar left with no entry highlighted.
::testing::AssertionResult IsSetupMenu(const Shot& shot, const SetupMenu& menu, int current) {
  // A shot that is not of the text screen ends the check here, before its cells are compared, so
  // the failure names the real cause instead of a list of cell differences.
  if (auto textShot = IsTextShot(shot); !textShot) return textShot;
  Findings findings;
  findings.Add(IsPopUpMenu(shot, menu.box, menu.shadowColumn, menu.entries, current), menu.name);
  // The whole of row 1 must carry the bar's plain attribute, since a highlight left on any entry
  // would change some of its cells.
  findings.Add(shot.AllAttr(1, 1, 1, 80, kBarAttr), "the bar");
  return findings.Result();
}

// The highlight starts on entry 1. Three Downs take it to 2, 3 and round to 1, and one Up from
// there goes back round to 3. Each comparison covers the help line too, so a highlight that moves
// without its help text fails.
TEST(ScaleMenu, PopUpAndItsHelpLines) {
  Scenario scenario;
  ScenarioResult r = scenario.Run(kOpenScaleMenu +
                                  "shot e1\nkey Down\nshot e2\nkey Down\nshot e3\nkey Down\nshot wrapped\n"
                                  "key Up\nshot back\n");
  EXPECT_TRUE(IsSetupMenu(r.shot("e1"), kScaleMenu, 1));
  EXPECT_TRUE(IsSetupMenu(r.shot("e2"), kScaleMenu, 2));
  EXPECT_TRUE(IsSetupMenu(r.shot("e3"), kScaleMenu, 3));
  EXPECT_TRUE(IsSetupMenu(r.shot("wrapped"), kScaleMenu, 1));
  EXPECT_TRUE(IsSetupMenu(r.shot("back"), kScaleMenu, 3));
  EXPECT_EQ(r.Count("beep"), 0);
}

TEST(ScaleMenu, EscLeftAndRightLeaveForTheMainScreenWithTheGraphEntryCurrent) {
  // Each key gets its own scenario, so no key starts from the state the one before it left behind.
  for (const char* key : {"Esc", "Left", "Right"}) {
    SCOPED_TRACE(key);
    Scenario scenario;
    ScenarioResult r = scenario.Run(kOpenScaleMenu + "key " + key + "\nshot main\n");
    // The second argument is the bar entry that must be highlighted, 2 being the graph entry the
    // menu was opened from. Leaving a menu comes back to it, while cancelling a dialog comes back
    // to entry 1.
    EXPECT_TRUE(IsMainScreen(r.shot("main"), 2));
  }
}

TEST(ScaleMenu, RightInTheExitConfirmationOpensItAtOnce) {
  Scenario scenario;
  // Enter on entry 1 opens the exit confirmation, and Right moves from there to the scale menu
  // without a stop at the main screen. No Enter is needed on the graph entry.
  ScenarioResult r = scenario.Run("key Enter Right\nshot s\n");
  EXPECT_TRUE(IsSetupMenu(r.shot("s"), kScaleMenu, 1));
}

TEST(ScaleMenu, LeftAfterOpeningFromTheExitConfirmationLeavesWithTheGraphEntryCurrent) {
  Scenario scenario;
  ScenarioResult r = scenario.Run("key Enter Right\nkey Left\nshot main\n");
  EXPECT_TRUE(IsMainScreen(r.shot("main"), 2));
}

// The automatic scale is the one entry whose help text asks for no reference voltage, so the
// reference dialog is skipped and the first prompt is the one for the file name.
TEST(ScaleMenu, AutoScaleGoesStraightToTheFileName) {
  Scenario scenario;
  ScenarioResult r = scenario.Run(kOpenScaleMenu + "key Enter\nshot s\n");
  const Shot& s = r.shot("s");
  EXPECT_TRUE(IsDialogFrame(s));
  EXPECT_EQ(s.TextAt(11, 19, 22), "Enter data file name: ");
}

struct ReferenceCase {
  // The entry's number in the scale menu. Entry 1 has no case because it never asks for a voltage.
  int scale;
  // The help text is centred, so its start depends on its length: 57 characters start at column 12
  // and 56 at column 13, both ending at column 68.
  int helpColumn;
  const char* help;
};
const ReferenceCase kReferenceCases[] = {
    {2, 12, "Enter reference voltage for 10mv resolution centre scale."},
    {3, 13, "Enter reference voltage for 1mv resolution centre scale."},
};

TEST(ReferenceDialog, PromptEchoAndQuestion) {
  for (const ReferenceCase& c : kReferenceCases) {
    SCOPED_TRACE(c.scale);
    Scenario scenario;
    ScenarioResult r = scenario.Run(ChooseScaleEntry(c.scale) + "shot prompt\ntype 1.5\nkey Enter\nshot question\n");
    const Shot& prompt = r.shot("prompt");
    EXPECT_TRUE(IsDialogFrame(prompt));
    EXPECT_TRUE(IsHelpLine(prompt, c.helpColumn, c.help));
    // The prompt is 25 characters long and padded to 43, which reaches column 61, the last one
    // inside the frame. Comparing the padding too proves the entry area is empty.
    EXPECT_EQ(prompt.TextAt(11, 19, 43), "Enter reference voltage:                   ");
    EXPECT_TRUE(prompt.AllAttr(11, 19, 11, 61, 0x0E));
    // The cell before the prompt has another attribute, so the prompt's colour must start exactly
    // at column 19.
    EXPECT_TRUE(prompt.AllAttr(11, 18, 11, 18, 0x0A));
    EXPECT_TRUE(prompt.cursorShown);
    EXPECT_EQ(prompt.cursorRow, 11);
    // Typing starts right behind the prompt: column 19 plus 25 characters is 44.
    EXPECT_EQ(prompt.cursorColumn, 44);

    const Shot& question = r.shot("question");
    EXPECT_TRUE(IsDialogFrame(question));
    // The blank in the fourth place shows that nothing follows the three typed characters.
    EXPECT_EQ(question.TextAt(11, 44, 4), "1.5 ");
    EXPECT_TRUE(question.AllAttr(11, 44, 11, 46, 0x0E));
    EXPECT_EQ(question.TextAt(13, 28, 27), "Reference voltage correct? ");
    EXPECT_TRUE(question.AllAttr(13, 28, 13, 54, 0x0E));
    // The question is answered with a single key, so the cursor is hidden, unlike in the line
    // entry before it.
    EXPECT_FALSE(question.cursorShown);
    EXPECT_TRUE(IsHelpLine(question, 1, kYesNoLine));
  }
}

// A comma or a text that is no number makes the line entry refuse the input and ask again by
// itself. The dialog around it is not started over, so the refused text stays visible and the new
// entry is typed outside the frame's prompt row.
TEST(ReferenceDialog, RefusedEntryIsAskedForAgainTwoRowsBelow) {
  for (const char* refused : {"1,5", "abc"}) {
    SCOPED_TRACE(refused);
    Scenario scenario;
    ScenarioResult r = scenario.Run(ChooseScaleEntry(2) + "type " + refused +
                                    "\nkey Enter\nshot redo\n"
                                    "type 2\nkey Enter\nshot question\n");
    const Shot& redo = r.shot("redo");
    EXPECT_EQ(redo.TextAt(11, 44, 3), refused);
    EXPECT_TRUE(redo.AllCode(12, 18, 12, 61, ' '));
    EXPECT_EQ(redo.TextAt(13, 1, 15), "Redo from start");
    EXPECT_TRUE(redo.cursorShown);
    // The echo is on row 11, row 12 stays blank, the message is on row 13 and the new entry starts
    // at the left edge of row 14.
    EXPECT_EQ(redo.cursorRow, 14);
    EXPECT_EQ(redo.cursorColumn, 1);
    // The dialog is not redrawn: its help line stays.
    EXPECT_TRUE(IsHelpLine(redo, 12, kReferenceCases[0].help));

    const Shot& question = r.shot("question");
    // The accepted entry stands where it was typed, on row 14, while the question has its fixed
    // place on row 13. That is the message's row as well, but the message ends at column 15 and
    // the question starts at column 28.
    EXPECT_EQ(question.TextAt(14, 1, 1), "2");
    EXPECT_EQ(question.TextAt(13, 28, 27), "Reference voltage correct? ");
    EXPECT_TRUE(IsHelpLine(question, 1, kYesNoLine));
  }
}

// Answering no repeats the prompt without drawing the dialog again. Only the typed text and the
// question are wiped, so the help line still shows the yes/no text during the second entry.
TEST(ReferenceDialog, NReentersWithTheYesNoLineKept) {
  for (const char* no : {"n", "N"}) {
    SCOPED_TRACE(no);
    Scenario scenario;
    ScenarioResult r = scenario.Run(ChooseScaleEntry(3) + "type 1.25\nkey Enter\nkey " + no +
                                    "\nshot again\n"
                                    "type 0.5\nkey Enter\nshot question\n");
    const Shot& again = r.shot("again");
    EXPECT_EQ(again.TextAt(11, 19, 43), "Enter reference voltage:                   ");
    // The wiped strip, columns 20 to 59, is wider than the question, which covers columns 28 to
    // 54.
    EXPECT_TRUE(again.AllCode(13, 20, 13, 59, ' '));
    EXPECT_TRUE(again.AllAttr(13, 20, 13, 59, kBlackAttr));
    EXPECT_TRUE(again.AllAttr(11, 62, 11, 62, 0x0A));  // the frame's right edge is not cleared
    EXPECT_EQ(again.cursorRow, 11);
    EXPECT_EQ(again.cursorColumn, 44);
    EXPECT_TRUE(IsHelpLine(again, 1, kYesNoLine));

    const Shot& question = r.shot("question");
    // The first entry, 1.25, filled four cells. The blank after 0.5 shows that its last digit is
    // gone.
    EXPECT_EQ(question.TextAt(11, 44, 4), "0.5 ");
    EXPECT_EQ(question.TextAt(13, 28, 27), "Reference voltage correct? ");
  }
}

const std::string kNameHelp = "Enter data file name without the suffix (.KOV).";

// The file-name dialog's prompt with nothing typed and the rows below it blank.
::testing::AssertionResult IsEmptyNamePrompt(const Shot& shot) {
  if (auto textShot = IsTextShot(shot); !textShot) return textShot;
  Findings findings;
  findings.Add(HasText(shot, 11, 19, "Enter data file name:                      "), "the prompt");
  // Rows 12 and 13 are where the too-long message and the question appear, so blanks there prove
  // that neither was left behind.
  findings.Add(shot.AllCode(12, 18, 13, 61, ' '), "below the prompt");
  findings.Add(IsHelpLine(shot, 18, kNameHelp));
  return findings.Result();
}

// The keys are a mix of letters, a digit, a cursor key and a function key, none of which may
// answer the question or sound a beep. Y then opens the file-name dialog with its own help line,
// unlike a re-entry after N, which keeps the yes/no line.
TEST(ReferenceDialog, OtherKeysInTheConfirmationAreIgnoredSilently) {
  Scenario scenario;
  ScenarioResult r = scenario.Run(ChooseScaleEntry(2) +
                                  "type 1\nkey Enter\nkey x 1 Space Up F1 Right q\nshot still\n"
                                  "key Y\nshot name\n");
  const Shot& still = r.shot("still");
  EXPECT_EQ(still.TextAt(13, 28, 27), "Reference voltage correct? ");
  EXPECT_TRUE(IsHelpLine(still, 1, kYesNoLine));
  EXPECT_FALSE(still.cursorShown);
  EXPECT_EQ(r.Count("beep"), 0);
  const Shot& name = r.shot("name");
  EXPECT_TRUE(IsDialogFrame(name));
  EXPECT_TRUE(IsEmptyNamePrompt(name));
}

TEST(ReferenceDialog, EnterAcceptsAndEscCancels) {
  Scenario scenario;
  // Of the two Enters in a row, the first ends the line entry and the second answers the question.
  ScenarioResult r = scenario.Run(ChooseScaleEntry(2) +
                                  "type 1\nkey Enter Enter\nshot name\n"
                                  "type abc\nkey Esc\ntype x\nkey Enter\nshot question\nkey Esc\nshot main\n");
  EXPECT_EQ(r.shot("name").TextAt(11, 19, 22), "Enter data file name: ");
  // Esc in the line entry only erased what was typed before it.
  const Shot& question = r.shot("question");
  // Three letters were erased before the x was typed, so the blanks after X show that none of them
  // survived on the screen or in the name.
  EXPECT_EQ(question.TextAt(11, 41, 4), "X   ");
  EXPECT_EQ(question.TextAt(13, 28, 24), "Data file name correct? ");
  // Esc in the question gives up the whole set-up, and the main screen comes back with entry 1
  // current, not the graph entry.
  EXPECT_TRUE(IsMainScreen(r.shot("main"), 1));
}

// `reference` confirmed on scale 2 and kept by leaving the samples menu; the main screen follows
// with the graph entry current.
std::string KeepReference(const std::string& reference) {
  // The first Enter ends the name, the second confirms it, x passes the summary panel and Esc
  // leaves the samples menu. RUN1.KOV must have been added to the scenario first, or the script
  // does not get as far as that menu.
  return ChooseScale(2, reference) + "type run1\nkey Enter Enter\nkey x\nkey Esc\n";
}

// The voltage outlives one pass through the set-up. It shows only on a graph, so both halves of
// the test draw one with the automatic scale, which asks for no voltage and thus reveals the
// stored one. After KeepReference the graph entry is current and a plain Enter opens the scale
// menu, whereas after a cancel the script has to move there from entry 1.
TEST(ReferenceDialog, LeavingAMenuKeepsTheVoltageCancellingResetsIt) {
  Scenario scenario;
  scenario.AddFile("RUN1.KOV", RecordingFile(WithSamples(FastHeader(), 500)));
  ScenarioResult r = scenario.Run(
      // 1.5 kept: the next automatic-scale graph still uses it.
      KeepReference("1.5") + "key Enter\n" + AutoGraphFromScaleMenu("run1") + "shot kept\nkey q\n" +
      // 2.5 confirmed, then Esc in the file name's confirmation.
      ChooseScale(3, "2.5") + "type run1\nkey Enter Esc\n" + kOpenScaleMenu + AutoGraphFromScaleMenu("run1") +
      "shot cancelled\n");
  // The quotation marks belong to the text on the graph, and the blank before the digits is where
  // a minus sign would stand.
  EXPECT_EQ(ReferenceOnGraph(r.shot("kept")), "\" 1.5\"");
  // The result is neither the 2.5 just confirmed nor the earlier 1.5, because a cancel sets the
  // voltage back to zero instead of restoring the last one.
  EXPECT_EQ(ReferenceOnGraph(r.shot("cancelled")), "\" 0\"");
}

TEST(ReferenceDialog, EscInItsConfirmationCancelsWithTheVoltageBackAtZero) {
  Scenario scenario;
  scenario.AddFile("RUN1.KOV", RecordingFile(WithSamples(FastHeader(), 500)));
  // A voltage of 1.5 is stored first, since otherwise a zero at the end could simply be the value
  // from start-up. The two Downs then choose scale 3, and Esc answers the question about 2.5.
  ScenarioResult r = scenario.Run(KeepReference("1.5") +
                                  "key Enter Down Down Enter\ntype 2.5\nkey Enter\nkey Esc\n"
                                  "shot main\n" +
                                  kOpenScaleMenu + AutoGraphFromScaleMenu("run1") + "shot graph\n");
  EXPECT_TRUE(IsMainScreen(r.shot("main"), 1));
  // The dialog had shown the cursor for typing, and it must not stay on when the main screen
  // returns.
  EXPECT_FALSE(r.shot("main").cursorShown);
  EXPECT_EQ(ReferenceOnGraph(r.shot("graph")), "\" 0\"");
  EXPECT_EQ(r.Count("beep"), 0);
}

TEST(ReferenceDialog, EscWhileTypingOnlyErasesAndAnEmptyEntryIsZero) {
  struct Case {
    const char* what;
    // Script lines that go between opening the dialog and the Enter that ends the entry, so an
    // empty string means Enter alone.
    const char* typing;
    // The four cells from column 44, so an erased or empty entry is compared as four blanks.
    const char* echo;
    const char* onGraph;
  } cases[] = {
      {"Esc erases", "type 9\nkey Esc\ntype 1.25\n", "1.25", "\" 1.25\""},
      {"nothing typed", "", "    ", "\" 0\""},
      {"blanks only", "type    \n", "    ", "\" 0\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario scenario;
    scenario.AddFile("RUN1.KOV", RecordingFile(WithSamples(FastHeader(), 500)));
    // The stored 1.5 makes the zero cases meaningful: an empty entry has to replace the old
    // voltage, not keep it. The later keys accept the voltage and the name, pass the summary panel
    // and take the first samples entry, which draws the graph.
    ScenarioResult r = scenario.Run(KeepReference("1.5") + "key Enter Down Enter\n" + c.typing +
                                    "key Enter\nshot question\nkey y\ntype run1\nkey Enter Enter\nkey x\nkey Enter\n"
                                    "shot graph\n");
    const Shot& question = r.shot("question");
    EXPECT_EQ(question.TextAt(11, 44, 4), c.echo);
    EXPECT_EQ(question.TextAt(13, 28, 27), "Reference voltage correct? ");
    EXPECT_EQ(ReferenceOnGraph(r.shot("graph")), c.onGraph);
  }
}

TEST(FileNameDialog, LowerCaseNameIsShownAndUsedInUpperCase) {
  Scenario scenario;
  scenario.AddFile("RUN1.KOV", RecordingFile(WithSamples(FastHeader(), 500)));
  ScenarioResult r = scenario.Run(ChooseScale(1) +
                                  "shot prompt\ntype run1\nshot typed\nkey Enter\nshot question\n"
                                  "key Enter\nshot summary\n");
  const Shot& prompt = r.shot("prompt");
  EXPECT_TRUE(IsDialogFrame(prompt));
  EXPECT_TRUE(IsHelpLine(prompt, 18, kNameHelp));
  EXPECT_TRUE(prompt.AllAttr(11, 19, 11, 61, 0x0E));
  EXPECT_EQ(prompt.cursorRow, 11);
  // The prompt has 22 characters from column 19, so the name starts at column 41.
  EXPECT_EQ(prompt.cursorColumn, 41);
  EXPECT_TRUE(prompt.cursorShown);
  // The name stays in lower case while it is being typed. It changes on the screen only once Enter
  // has ended the entry.
  EXPECT_EQ(r.shot("typed").TextAt(11, 41, 4), "run1");

  const Shot& question = r.shot("question");
  EXPECT_EQ(question.TextAt(11, 19, 27), "Enter data file name: RUN1 ");
  EXPECT_TRUE(question.AllAttr(11, 41, 11, 44, 0x0E));
  EXPECT_EQ(question.TextAt(13, 28, 24), "Data file name correct? ");
  EXPECT_TRUE(question.AllAttr(13, 28, 13, 51, 0x0E));
  EXPECT_TRUE(IsHelpLine(question, 1, kYesNoLine));
  // The file was found under the upper-case name: the summary panel follows.
  EXPECT_EQ(r.shot("summary").TextAt(19, 22, 9), "Fast Mode");
}

TEST(FileNameDialog, EightCharactersAreAcceptedNineRefused) {
  Scenario scenario;
  ScenarioResult r = scenario.Run(ChooseScale(1) +
                                  "type abcdefghi\nkey Enter\nshot refused\nkey x\nshot again\n"
                                  "type abcdefgh\nkey Enter\nshot question\n");
  // The count covers the whole script, so the nine-letter name beeps once and the eight-letter one
  // not at all.
  EXPECT_EQ(r.Count("beep"), 1);
  const Shot& refused = r.shot("refused");
  EXPECT_TRUE(IsDialogFrame(refused));
  // The prompt and the typed name are wiped before the message is shown, so the message is the
  // only text inside the frame.
  EXPECT_TRUE(refused.AllCode(11, 18, 11, 61, ' '));
  EXPECT_TRUE(refused.AllAttr(11, 18, 11, 61, kBlackAttr));
  EXPECT_TRUE(refused.AllCode(13, 18, 13, 61, ' '));
  EXPECT_EQ(refused.TextAt(12, 27, 28), "Maximum of 8 characters only");
  EXPECT_TRUE(refused.AllAttr(12, 27, 12, 54, 0x0F));
  // The message covers columns 27 to 54. Together with the checks of the blanks on both sides,
  // every cell of row 12 inside the frame is accounted for.
  EXPECT_TRUE(refused.AllCode(12, 18, 12, 26, ' '));
  EXPECT_TRUE(refused.AllCode(12, 55, 12, 61, ' '));
  EXPECT_TRUE(IsHelpLine(refused, 24, "<Press any key to name data file>"));
  EXPECT_FALSE(refused.cursorShown);

  const Shot& again = r.shot("again");
  // The x that dismissed the message is not taken as the first letter of the new name. The help
  // line is the name's own again, which sets this apart from a re-entry after N.
  EXPECT_TRUE(IsEmptyNamePrompt(again));
  EXPECT_TRUE(again.AllAttr(12, 20, 13, 59, kBlackAttr));
  EXPECT_EQ(again.cursorColumn, 41);

  const Shot& question = r.shot("question");
  EXPECT_EQ(question.TextAt(11, 41, 9), "ABCDEFGH ");
  EXPECT_EQ(question.TextAt(13, 28, 24), "Data file name correct? ");
  EXPECT_TRUE(IsHelpLine(question, 1, kYesNoLine));
}

TEST(FileNameDialog, AnyKeyAfterTheTooLongMessageAsksAgain) {
  // Esc, Enter, n and y have meanings in the confirmation, but here they must do no more than any
  // other key: Esc does not cancel and y does not accept the long name.
  for (const char* key : {"Esc", "Enter", "Up", "n", "y"}) {
    SCOPED_TRACE(key);
    Scenario scenario;
    ScenarioResult r = scenario.Run(ChooseScale(1) + "type abcdefghi\nkey Enter\nkey " + key + "\nshot again\n");
    const Shot& again = r.shot("again");
    EXPECT_TRUE(IsDialogFrame(again));
    EXPECT_TRUE(IsEmptyNamePrompt(again));
    EXPECT_TRUE(again.cursorShown);
    EXPECT_EQ(again.cursorRow, 11);
    EXPECT_EQ(again.cursorColumn, 41);
    EXPECT_EQ(r.Count("beep"), 1);
  }
}

TEST(FileNameDialog, YyAndEnterAcceptOtherKeysAreIgnoredSilently) {
  for (const char* accept : {"Y", "y", "Enter"}) {
    SCOPED_TRACE(accept);
    Scenario scenario;
    scenario.AddFile("RUN1.KOV", RecordingFile(WithSamples(TimedHeader(), 999)));
    ScenarioResult r = scenario.Run(ChooseScale(1) + "type run1\nkey Enter\nkey 1 Space F1 Down q\nshot still\nkey " +
                                    accept + "\nshot summary\n");
    const Shot& still = r.shot("still");
    EXPECT_EQ(still.TextAt(13, 28, 24), "Data file name correct? ");
    EXPECT_TRUE(IsHelpLine(still, 1, kYesNoLine));
    EXPECT_FALSE(still.cursorShown);
    // The panel's mode comes from the file's header, so it proves that the name was accepted and
    // the file read.
    EXPECT_EQ(r.shot("summary").TextAt(19, 25, 10), "Timed Mode");
    EXPECT_EQ(r.Count("beep"), 0);
  }
}

TEST(FileNameDialog, NReentersAndACommaIsRefusedByTheLineEntry) {
  Scenario scenario;
  ScenarioResult r = scenario.Run(ChooseScale(1) +
                                  "type first\nkey Enter\nkey n\nshot again\n"
                                  "type a,b\nkey Enter\nshot redo\ntype ok\nkey Enter\nshot question\n");
  const Shot& again = r.shot("again");
  EXPECT_EQ(again.TextAt(11, 19, 43), "Enter data file name:                      ");
  EXPECT_TRUE(again.AllCode(13, 20, 13, 59, ' '));
  EXPECT_TRUE(IsHelpLine(again, 1, kYesNoLine));

  const Shot& redo = r.shot("redo");
  // The comma splits the input in two where one name is wanted, so the entry is refused just as it
  // is in the reference dialog.
  EXPECT_EQ(redo.TextAt(11, 41, 3), "a,b");
  EXPECT_EQ(redo.TextAt(13, 1, 15), "Redo from start");
  EXPECT_EQ(redo.cursorRow, 14);
  EXPECT_EQ(redo.cursorColumn, 1);

  // The upper-case name goes to row 11 whatever row the entry ended on, over the refused echo.
  const Shot& question = r.shot("question");
  // The echo on row 14 keeps the letters as typed, so the same name shows twice, in lower case
  // here and in upper case on row 11.
  EXPECT_EQ(question.TextAt(14, 1, 2), "ok");
  EXPECT_EQ(question.TextAt(11, 41, 2), "OK");
  EXPECT_EQ(question.TextAt(13, 28, 24), "Data file name correct? ");
}

TEST(FileNameDialog, EscInTheConfirmationCancels) {
  Scenario scenario;
  ScenarioResult r = scenario.Run(ChooseScale(1) + "type run1\nkey Enter Esc\nshot main\n");
  EXPECT_TRUE(IsMainScreen(r.shot("main"), 1));
  EXPECT_EQ(r.Count("beep"), 0);
}

TEST(SamplesMenu, PopUpWithItsShortEntry) {
  Scenario scenario;
  scenario.AddFile("RUN1.KOV", RecordingFile(WithSamples(FastHeader(), 500)));
  // The x passes the summary panel, which comes between the confirmed name and this menu.
  std::string script = OpenDataFile("run1") + "key x\nshot e1\n";
  // The opening state is already shot e1, so each Down is followed by the shot with the number of
  // the entry it should reach.
  for (int e = 2; e <= 5; ++e) script += "key Down\nshot e" + std::to_string(e) + "\n";
  ScenarioResult r = scenario.Run(script + "key Down\nshot wrapped\n");
  for (int e = 1; e <= 5; ++e) {
    SCOPED_TRACE(e);
    EXPECT_TRUE(IsSetupMenu(r.shot("e" + std::to_string(e)), kSamplesMenu, e));
  }
  // The fifth Down leaves entry 5 and comes round to entry 1.
  EXPECT_TRUE(IsSetupMenu(r.shot("wrapped"), kSamplesMenu, 1));
  EXPECT_EQ(r.Count("beep"), 0);
}

TEST(SamplesMenu, EscLeftAndRightLeaveForTheMainScreenWithTheGraphEntryCurrent) {
  for (const char* key : {"Esc", "Left", "Right"}) {
    SCOPED_TRACE(key);
    Scenario scenario;
    scenario.AddFile("RUN1.KOV", RecordingFile(WithSamples(FastHeader(), 500)));
    ScenarioResult r = scenario.Run(OpenDataFile("run1") + "key x\nkey " + key + "\nshot main\n");
    EXPECT_TRUE(IsMainScreen(r.shot("main"), 2));
  }
}

TEST(SamplesMenu, AChosenEntryGoesOnToTheGraph) {
  Scenario scenario;
  scenario.AddFile("RUN1.KOV", RecordingFile(WithSamples(FastHeader(), 500)));
  // Up from entry 1 wraps to entry 5, the one for 25 samples, so the last entry is proved to work
  // and not just to light up.
  ScenarioResult r = scenario.Run(OpenDataFile("run1") + "key x\nkey Up Enter\nshot graph\n");
  EXPECT_EQ(r.shot("graph").mode, 12);
}

}  // namespace
}  // namespace kov::tests
