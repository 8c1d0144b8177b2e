/*
 * Asks the desktop portal over D-Bus for a file and hands the result back to the window's thread.
 * Ask starts a thread that executes Run, which sends the OpenFile call, waits for the Response
 * signal and turns the URI in it into a local path. Run then stores the answer under the mutex,
 * clears busy_ and pushes the wake event, after which TakeAnswer can fetch the answer. The
 * destructor raises stop_ to end a wait that is still going on.
 */
#include "host/sdl/PortalFileChooser.h"

#include <SDL.h>
#include <dbus/dbus.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace kov {

namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kChooser = "org.freedesktop.portal.FileChooser";
constexpr const char* kRequest = "org.freedesktop.portal.Request";
// How often the waiting thread looks whether the window is closing; only while a chooser is open.
constexpr int kLookMilliseconds = 250;
constexpr const char* kHowElse = "drop a recording on the window, or start kovgraph with one";

// The digit's value from 0 to 15, or -1 for a character that is no hex digit.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Appends one {sv} entry. `data` points to the value, so for a string it is the address of a char
// pointer. A value that is itself a container is written by the `value` callback, and `type` is
// then not used. Containers are closed in the reverse order of opening, as libdbus requires.
void AppendDictEntry(DBusMessageIter* dict, const char* key, int type, const char* signature,
                     void (*value)(DBusMessageIter*, const void*), const void* data) {
  DBusMessageIter entry, variant;
  dbus_message_iter_open_container(dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
  dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
  dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, signature, &variant);
  if (value != nullptr) {
    value(&variant, data);
  } else {
    dbus_message_iter_append_basic(&variant, type, data);
  }
  dbus_message_iter_close_container(&entry, &variant);
  dbus_message_iter_close_container(dict, &entry);
}

// filters: a(sa(us)), one filter of the recordings' names in either letter case.
void AppendFilters(DBusMessageIter* variant, const void* /*data*/) {
  DBusMessageIter filters, filter, patterns, pattern;
  // libdbus wants the element signature for an array, but null for a struct, whose signature
  // follows from what is appended.
  dbus_message_iter_open_container(variant, DBUS_TYPE_ARRAY, "(sa(us))", &filters);
  dbus_message_iter_open_container(&filters, DBUS_TYPE_STRUCT, nullptr, &filter);
  const char* name = "Recordings (*.KOV)";
  dbus_message_iter_append_basic(&filter, DBUS_TYPE_STRING, &name);
  dbus_message_iter_open_container(&filter, DBUS_TYPE_ARRAY, "(us)", &patterns);
  for (const char* glob : {"*.KOV", "*.kov"}) {
    dbus_message_iter_open_container(&patterns, DBUS_TYPE_STRUCT, nullptr, &pattern);
    const dbus_uint32_t kind = 0;  // a glob
    dbus_message_iter_append_basic(&pattern, DBUS_TYPE_UINT32, &kind);
    dbus_message_iter_append_basic(&pattern, DBUS_TYPE_STRING, &glob);
    dbus_message_iter_close_container(&patterns, &pattern);
  }
  dbus_message_iter_close_container(&filter, &patterns);
  dbus_message_iter_close_container(&filters, &filter);
  dbus_message_iter_close_container(variant, &filters);
}

// The first URI of a Response's results (a{sv} with "uris" as), or nothing.
std::optional<std::string> FirstUri(DBusMessageIter* results) {
  // The type is checked before each read, since dbus_message_iter_get_basic on a value of another
  // type would misread it.
  if (dbus_message_iter_get_arg_type(results) != DBUS_TYPE_ARRAY) return std::nullopt;
  DBusMessageIter entries;
  dbus_message_iter_recurse(results, &entries);
  while (dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_DICT_ENTRY) {
    DBusMessageIter entry, variant, uris;
    dbus_message_iter_recurse(&entries, &entry);
    const char* key = nullptr;
    if (dbus_message_iter_get_arg_type(&entry) == DBUS_TYPE_STRING) dbus_message_iter_get_basic(&entry, &key);
    dbus_message_iter_next(&entry);
    if (key != nullptr && std::strcmp(key, "uris") == 0 &&
        dbus_message_iter_get_arg_type(&entry) == DBUS_TYPE_VARIANT) {
      dbus_message_iter_recurse(&entry, &variant);
      if (dbus_message_iter_get_arg_type(&variant) != DBUS_TYPE_ARRAY) return std::nullopt;
      dbus_message_iter_recurse(&variant, &uris);
      // An empty array has no string here either, so it too ends as nothing.
      if (dbus_message_iter_get_arg_type(&uris) != DBUS_TYPE_STRING) return std::nullopt;
      const char* uri = nullptr;
      dbus_message_iter_get_basic(&uris, &uri);
      // The text belongs to the message, so it is copied before Run releases that message.
      return uri != nullptr ? std::optional<std::string>(uri) : std::nullopt;
    }
    dbus_message_iter_next(&entries);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> LocalPathOfUri(const std::string& uri) {
  std::string rest;
  if (uri.rfind("file:///", 0) == 0) {
    rest = uri.substr(7);
  } else if (uri.rfind("file://localhost/", 0) == 0) {
    rest = uri.substr(16);
  } else {
    return std::nullopt;
  }
  std::string path;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      path += rest[i];
      continue;
    }
    // Both digits must be there and valid: "%4B" becomes 4 * 16 + 11 = 75, the letter K, while
    // "%4" at the end rejects the whole URI.
    if (i + 2 >= rest.size() || HexValue(rest[i + 1]) < 0 || HexValue(rest[i + 2]) < 0) {
      return std::nullopt;
    }
    const char byte = static_cast<char>(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2]));
    // A zero byte would end the path early wherever it is used as a C string.
    if (byte == '\0') return std::nullopt;
    path += byte;
    i += 2;
  }
  return path;
}

PortalFileChooser::~PortalFileChooser() {
  // stop_ has to be set before the join, or the join would last until the user answers the
  // chooser. A std::thread destroyed while still joinable would end the program.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

bool PortalFileChooser::Ask(const std::string& parentWindow) {
  if (busy_) return false;
  // A finished thread stays joinable until joined, and assigning over it would end the program. As
  // busy_ is already false, the old thread has at most its wake event left to push.
  if (thread_.joinable()) thread_.join();
  // Set before the thread starts, so that a second Ask is refused at once. The lambda copies
  // parentWindow because the caller's string may be gone before Run reads it.
  busy_ = true;
  thread_ = std::thread([this, parentWindow] { Run(parentWindow); });
  return true;
}

std::optional<ChooserAnswer> PortalFileChooser::TakeAnswer() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::optional<ChooserAnswer> answer = std::move(answer_);
  // A moved-from optional still counts as filled; the reset makes a second call return nothing.
  answer_.reset();
  return answer;
}

void PortalFileChooser::Run(const std::string& parentWindow) {
  ChooserAnswer answer;
  // SDL talks to the session bus from the main thread too.
  dbus_threads_init_default();
  DBusError error;
  dbus_error_init(&error);
  // A private connection, because the loop below pops and drops every message that arrives, which
  // on a shared one could be meant for others.
  DBusConnection* bus = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
  if (bus == nullptr) {
    answer.problem = std::string("no desktop session answers for a file chooser (") + error.message + "): " + kHowElse;
    dbus_error_free(&error);
  } else {
    // libdbus by default ends the whole process when a bus connection obtained this way is lost.
    dbus_connection_set_exit_on_disconnect(bus, FALSE);
    // The request's path follows from our name and a token of our own, so that its answer is
    // listened for before the question is asked.
    std::string sender = dbus_bus_get_unique_name(bus);
    // A unique name such as ":1.42" becomes "1_42", the form the portal uses in request paths.
    sender.erase(0, 1);
    for (char& c : sender) {
      if (c == '.') c = '_';
    }
    const std::string token = "kovgraph" + std::to_string(SDL_GetTicks64());
    const std::string requestPath = std::string(kPortalPath) + "/request/" + sender + "/" + token;
    const std::string match =
        std::string("type='signal',interface='") + kRequest + "',member='Response',path='" + requestPath + "'";
    dbus_bus_add_match(bus, match.c_str(), nullptr);

    DBusMessage* call = dbus_message_new_method_call(kPortal, kPortalPath, kChooser, "OpenFile");
    DBusMessageIter args, options;
    dbus_message_iter_init_append(call, &args);
    const char* parent = parentWindow.c_str();
    const char* title = "Open a recording";
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &parent);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &title);
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &options);
    const char* tokenText = token.c_str();
    // This must be the token in requestPath; with another one the Response would come from a path
    // that the loop ignores.
    AppendDictEntry(&options, "handle_token", DBUS_TYPE_STRING, "s", nullptr, &tokenText);
    // libdbus reads a boolean as a 32-bit dbus_bool_t, so a C++ bool would be too small.
    const dbus_bool_t modal = TRUE;
    AppendDictEntry(&options, "modal", DBUS_TYPE_BOOLEAN, "b", nullptr, &modal);
    AppendDictEntry(&options, "filters", 0, "a(sa(us))", AppendFilters, nullptr);
    dbus_message_iter_close_container(&args, &options);
    // The reply only confirms that the request was accepted; the user's choice comes later as a
    // signal, so five seconds do not limit the user.
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, call, 5000, &error);
    dbus_message_unref(call);
    if (reply == nullptr) {
      answer.problem = std::string("no file chooser answered (") + error.message + "): " + kHowElse;
      dbus_error_free(&error);
    } else {
      dbus_message_unref(reply);
      bool answered = false;
      // Ends on an answer, on stop_ or on a lost connection. Each wait lasts at most
      // kLookMilliseconds, which bounds how long the destructor waits here.
      while (!answered && !stop_ && dbus_connection_read_write(bus, kLookMilliseconds) != FALSE) {
        while (DBusMessage* message = dbus_connection_pop_message(bus)) {
          if (dbus_message_is_signal(message, kRequest, "Response") != FALSE &&
              requestPath == (dbus_message_get_path(message) != nullptr ? dbus_message_get_path(message) : "")) {
            DBusMessageIter response;
            // Starting at 2 makes a Response without a readable code count as cancelled.
            dbus_uint32_t code = 2;
            if (dbus_message_iter_init(message, &response) != FALSE &&
                dbus_message_iter_get_arg_type(&response) == DBUS_TYPE_UINT32) {
              dbus_message_iter_get_basic(&response, &code);
              dbus_message_iter_next(&response);
              // 1 and 2 both leave the window as it was: GTK's chooser answers Escape with 2.
              if (code == 0) {
                if (std::optional<std::string> uri = FirstUri(&response)) {
                  answer.path = LocalPathOfUri(*uri);
                  if (!answer.path) answer.problem = "the file chosen is not on this computer: " + *uri;
                } else {
                  answer.problem = "the file chooser's answer named no file: " + std::string(kHowElse);
                }
              }
            }
            answered = true;
          }
          dbus_message_unref(message);
        }
      }
    }
    // A private connection has to be closed before its last reference is dropped.
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
  }
  {
    // The order matters: the answer is stored first, then busy_ cleared, then the event pushed, so
    // that whoever handles the event finds the answer and can call Ask again straight away.
    // Failures take this way too.
    std::lock_guard<std::mutex> lock(mutex_);
    answer_ = std::move(answer);
  }
  busy_ = false;
  SDL_Event wake{};
  wake.type = wakeEvent_;
  SDL_PushEvent(&wake);
}

}  // namespace kov
