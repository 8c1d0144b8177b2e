#include "programs/GraphRequest.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "host/Cp437.h"
#include "screen/Channels.h"
#include "screen/LineEntry.h"
#include "screen/ShortNames.h"
#include "setup/FileNameDialog.h"
#include "state/SampleStore.h"

namespace kov {

namespace {

// How many entries below the first one the menu offers `samplesPerScreen`; -1 when it does not.
int SamplesMenuEntry(int samplesPerScreen) {
  for (std::size_t entry = 0; entry < kSamplesPerScreenChoices.size(); ++entry) {
    if (kSamplesPerScreenChoices[entry] == samplesPerScreen) return static_cast<int>(entry);
  }
  return -1;
}

// In UTF-8 as given: a character below 32 (or 127) is an editing key of the line entry, not a character of the
// text; and a line end would end the script's line.
bool HasControlCode(const std::string& text) {
  return std::ranges::any_of(text, [](unsigned char c) { return c < 32 || c == 127; });
}

std::optional<std::string> DialogNameProblem(const std::string& name) {
  std::optional<Text> typed = Utf8ToCp437(name);
  if (!typed) return "the name '" + name + "' has a character that code page 437 lacks";
  if (typed->empty())
    return std::string("the name is empty: the viewer would look for .KOV, and the picture would have no name");
  std::optional<Text> value = TextEntryValue(*typed);
  if (!value) return "the file-name dialog refuses '" + name + "' (Redo from start): a comma cannot stand in it";
  if (*value != *typed) {
    return "the file-name dialog would take '" + name + "' as '" + Cp437ToUtf8(*value) +
           "'; give the name as it takes it";
  }
  if (typed->size() > kLongestDataFileName) {
    return "the file-name dialog takes at most " + std::to_string(kLongestDataFileName) + " characters, and '" + name +
           "' has more";
  }
  return std::nullopt;
}

// `name` names the pictures; `dialogName` is what the dialog is given for it.
std::optional<std::string> NameProblem(const std::string& name, const std::string& dialogName) {
  if (HasControlCode(name)) return std::string("the name holds a control character, which the dialog takes as a key");
  if (std::optional<std::string> problem = DialogNameProblem(dialogName)) return problem;
  if (name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") {
    return "'" + name + "' cannot name the picture's file";
  }
  return std::nullopt;
}

std::optional<std::string> ReferenceProblem(const std::string& reference) {
  if (HasControlCode(reference)) {
    return std::string("the reference holds a control character, which the dialog takes as a key");
  }
  std::optional<Text> typed = Utf8ToCp437(reference);
  if (!typed) return "the reference '" + reference + "' has a character that code page 437 lacks";
  if (typed->size() > kLongestEntry) {
    return "the reference-voltage entry holds at most " + std::to_string(kLongestEntry) + " characters";
  }
  switch (JudgeNumberEntry(*typed).kind) {
    case NumberEntryVerdict::Kind::kAccepted: return std::nullopt;
    case NumberEntryVerdict::Kind::kNotANumber:
      return "the reference-voltage dialog refuses '" + reference + "' (Redo from start): it is not a number";
    case NumberEntryVerdict::Kind::kOverflow:
      return "the reference-voltage dialog refuses '" + reference + "' (Overflow): it is beyond single precision";
  }
  return std::nullopt;
}

// Every PgDn but the last moves a whole screen on, and no recording has more entries than the
// store holds; the screens past the last are never reached, since its PgDn beeps and ends the run.
int MostScreens(int samplesPerScreen) { return kSampleStoreTop / samplesPerScreen + 2; }

}  // namespace

int MostWindowMoves() { return kSampleStoreTop; }

std::string SamplesChoicesText(const std::string& last) {
  std::string text;
  for (std::size_t i = 0; i < kSamplesPerScreenChoices.size(); ++i) {
    if (i > 0) text += i + 1 == kSamplesPerScreenChoices.size() ? " " + last + " " : ", ";
    text += std::to_string(kSamplesPerScreenChoices[i]);
  }
  return text;
}

std::optional<std::string> GraphRequestProblem(const GraphRequest& request) {
  if (std::optional<std::string> problem = NameProblem(request.name, DialogNameFor(request))) return problem;
  const bool fine = request.scale != GraphScale::kAuto;
  if (fine && !request.reference) {
    return std::string("the scales 1v and 0.1v ask for a reference voltage: give --reference VOLTS");
  }
  if (!fine && request.reference) return std::string("--reference is only for the scales 1v and 0.1v");
  if (request.reference) {
    if (std::optional<std::string> problem = ReferenceProblem(*request.reference)) return problem;
  }
  if (SamplesMenuEntry(request.samplesPerScreen) < 0) {
    return "the samples-per-screen menu offers " + SamplesChoicesText("and") + ", not " +
           std::to_string(request.samplesPerScreen);
  }
  if (request.window < 0 || request.window > MostWindowMoves()) {
    return "--window takes a whole number from 0 to " + std::to_string(MostWindowMoves());
  }
  if (request.all && request.window != 0) return std::string("--window and --all cannot be given together");
  return std::nullopt;
}

std::string DialogNameFor(const GraphRequest& request) {
  const std::optional<Text> typed = Utf8ToCp437(request.name);
  if (typed && TextEntryValue(*typed) == typed && typed->size() <= kLongestDataFileName) return request.name;
  // The recording's own name is a file name as it stands, not a text of the machine.
  const std::vector<Text> entries = FolderEntries("");
  const std::optional<Text> recording = EntryForName(entries, request.name + kRecordingSuffix);
  if (!recording) return request.name;
  for (const TypedName& name : TypedNames(entries)) {
    if (name.fileName == *recording) return Cp437ToUtf8(name.typed);
  }
  return request.name;
}

GraphSetUp GraphSetUpOf(const GraphRequest& request) {
  GraphSetUp setUp;
  setUp.scale = request.scale;
  if (request.reference) setUp.reference = Utf8ToCp437(*request.reference).value_or(Text());
  setUp.name = Utf8ToCp437(DialogNameFor(request)).value_or(Text());
  setUp.samplesPerScreen = request.samplesPerScreen;
  return setUp;
}

std::vector<ScriptCommand> GraphScriptCommands(const GraphRequest& request) {
  std::vector<ScriptCommand> commands;
  const auto press = [&](std::uint8_t scanCode) {
    ScriptCommand command;
    command.kind = ScriptCommand::Kind::kKeys;
    command.keys = {MachineKey::Extended(scanCode)};
    command.line = static_cast<int>(commands.size()) + 1;
    commands.push_back(std::move(command));
  };
  const auto shoot = [&](const std::string& name) {
    ScriptCommand command;
    command.kind = ScriptCommand::Kind::kShot;
    command.shotName = name;
    command.line = static_cast<int>(commands.size()) + 1;
    commands.push_back(std::move(command));
  };
  // One Right a command: the program waits between them, so a Right that cannot move is told apart.
  for (int i = 0; i < request.window; ++i) press(scan::kRight);
  if (!request.all) {
    shoot(request.name);
    return commands;
  }
  for (int screen = 1; screen <= MostScreens(request.samplesPerScreen); ++screen) {
    shoot(AllScreensShotName(request.name, screen));
    press(scan::kPgDn);
  }
  return commands;
}

std::string AllScreensShotName(const std::string& name, int number) {
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "-%03d", number);
  return name + suffix;
}

std::string GraphDataFilePath(const GraphRequest& request) {
  // Only a to z change case, so the UTF-8 name is upper-cased as the dialog's text would be.
  return TypedNamePath(DialogNameFor(request));
}

}  // namespace kov

namespace kov {

std::optional<HandedFile> OpenGraphRecording(const GraphRequest& request) {
  // Handed under the machine's name for it (code page 437), found under the file system's (UTF-8).
  const std::string path = GraphDataFilePath(request);
  const std::optional<Text> name = Utf8ToCp437(path);
  if (!name) return std::nullopt;
  return HandedFile::Open(*name, FindOnDisk(path).c_str());
}

}  // namespace kov
