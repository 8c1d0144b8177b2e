#include "datafile/MissingFileScreen.h"

#include "datafile/MissingFileCause.h"
#include "screen/RuntimeError.h"
#include "state/DataChannel.h"
#include "state/Transfers.h"
#include "ui/Drawing.h"

namespace kov {

MissingFileNotice MissingFileNoticeFor(ScreenServices& s, const Text& dataFilePath, int errorCode) {
  MissingFileNotice notice;
  notice.dataFilePath = dataFilePath;
  notice.errorCode = errorCode;
  notice.errorMessage = ErrorMessage(errorCode);
  notice.cause = MissingFileCause(s, dataFilePath, errorCode);
  return notice;
}

void MissingFileScreen(ScreenServices& s, const Text& dataFilePath, int errorCode) {
  // Told first, so that a host's guide knows the beep and the pause that follow for the box's own.
  s.NoticeMissingFileShown(MissingFileNoticeFor(s, dataFilePath, errorCode));
  s.Beep();
  FillDesktop(s);
  s.SetColours(15, 12);
  DrawBox(s, 10, 17, 14, 62);
  s.SetCursor(12, 21);
  s.SetForeground(15);
  s.PrintText(dataFilePath);
  s.PrintText(" data file DOES NOT EXIST", true);
  s.Pause(5);
  s.CloseChannel(kDataChannel);
  RestartMainLoop();
}

}  // namespace kov
