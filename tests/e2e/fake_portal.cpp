// A stand-in for the XDG desktop portal's FileChooser on a test's own session bus: it answers one
// OpenFile with the file given (as a file:// URI), the way the portal answers once the user
// chooses, and writes what it was asked (the parent window, the title, the filter's patterns) to
// standard output. Or it answers as no portal should: with the URI given as it is, with results
// that hold no "uris", or with "uris" that is a string rather than a list.
//   kovgraph-fake-portal FILE | --uri URI | --no-uris | --uris-as-string
#include <dbus/dbus.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The options' handle_token, and the filter's glob patterns, one line.
void ReadOptions(DBusMessageIter* options, std::string& token, std::string& globs) {
  // The iterator must stand on the options' array of dictionary entries; recursing gives a second
  // iterator over its entries and leaves the caller's where it was.
  DBusMessageIter entries;
  dbus_message_iter_recurse(options, &entries);
  // Past the last entry the type is DBUS_TYPE_INVALID, which ends the loop; empty options
  // therefore leave token and globs as they came in.
  while (dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_DICT_ENTRY) {
    DBusMessageIter entry, variant;
    dbus_message_iter_recurse(&entries, &entry);
    // libdbus hands out a pointer into the message, not a copy, so key holds only while the
    // message lives. The token is copied into a std::string for that reason.
    const char* key = "";
    dbus_message_iter_get_basic(&entry, &key);
    dbus_message_iter_next(&entry);
    dbus_message_iter_recurse(&entry, &variant);
    if (std::strcmp(key, "handle_token") == 0 && dbus_message_iter_get_arg_type(&variant) == DBUS_TYPE_STRING) {
      const char* value = "";
      dbus_message_iter_get_basic(&variant, &value);
      token = value;
    } else if (std::strcmp(key, "filters") == 0) {
      // The descent goes from the variant to the list of filters, into the first filter, past its
      // name and into its list of patterns. Only that first filter is read.
      DBusMessageIter filters, filter, patterns, pattern;
      dbus_message_iter_recurse(&variant, &filters);
      dbus_message_iter_recurse(&filters, &filter);
      dbus_message_iter_next(&filter);
      dbus_message_iter_recurse(&filter, &patterns);
      while (dbus_message_iter_get_arg_type(&patterns) == DBUS_TYPE_STRUCT) {
        dbus_message_iter_recurse(&patterns, &pattern);
        // Each pattern is a number followed by a string; this steps over the number.
        dbus_message_iter_next(&pattern);
        const char* glob = "";
        dbus_message_iter_get_basic(&pattern, &glob);
        // A space goes before each glob but the first, so *.kov and *.KOV become "*.kov *.KOV".
        globs += std::string(globs.empty() ? "" : " ") + glob;
        dbus_message_iter_next(&patterns);
      }
    }
    dbus_message_iter_next(&entries);
  }
}

}  // namespace

// Serves a single OpenFile call and exits with 0; 1 means the bus or the name could not be had or
// the connection ended, and 2 means wrong arguments.
int main(int argc, char** argv) {
  const std::string first = argc >= 2 ? argv[1] : "";
  const bool noUris = first == "--no-uris", urisAsString = first == "--uris-as-string";
  // Only --uri takes a second argument. Without any argument first is empty and argc is 1, which
  // also ends in the usage text.
  if (argc != ((first == "--uri") ? 3 : 2)) {
    std::fprintf(stderr, "usage: kovgraph-fake-portal FILE | --uri URI | --no-uris | --uris-as-string\n");
    return 2;
  }
  const std::string uri = first == "--uri" ? std::string(argv[2]) : std::string("file://") + first;
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* bus = dbus_bus_get(DBUS_BUS_SESSION, &error);
  if (bus == nullptr) {
    std::fprintf(stderr, "fake portal: %s\n", error.message);
    return 1;
  }
  // Without queueing, the request fails at once when another process owns the name, instead of
  // leaving this one in line for it.
  if (dbus_bus_request_name(bus, "org.freedesktop.portal.Desktop", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) !=
      DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
    std::fprintf(stderr, "fake portal: the portal's name is taken\n");
    return 1;
  }
  // Printed only once the name is owned, so whoever waits for this line can call straight away.
  // The flush is needed because standard output to a pipe is buffered.
  std::printf("ready\n");
  std::fflush(stdout);
  // Blocks without a time limit until there is traffic, and turns false when the connection
  // closes. The inner loop empties the queue before the next wait, since one read can bring
  // several messages.
  while (dbus_connection_read_write(bus, -1)) {
    while (DBusMessage* call = dbus_connection_pop_message(bus)) {
      // Other messages arrive here too, such as the bus's own NameAcquired signal; they are
      // dropped without an answer.
      if (!dbus_message_is_method_call(call, "org.freedesktop.portal.FileChooser", "OpenFile")) {
        dbus_message_unref(call);
        continue;
      }
      DBusMessageIter args;
      // The arguments are read in the order of the portal's signature: parent window, title,
      // options. Both strings point into call, which is why it is released only at the end.
      const char* parent = "";
      const char* title = "";
      dbus_message_iter_init(call, &args);
      dbus_message_iter_get_basic(&args, &parent);
      dbus_message_iter_next(&args);
      dbus_message_iter_get_basic(&args, &title);
      dbus_message_iter_next(&args);
      std::string token, globs;
      ReadOptions(&args, token, globs);
      // The request's path is built from the caller's unique name without its colon and with dots
      // turned to underscores: :1.42 with token t gives .../request/1_42/t. The caller can work
      // out the same path beforehand and listen there before it calls.
      std::string sender = dbus_message_get_sender(call) + 1;
      for (char& c : sender) {
        if (c == '.') c = '_';
      }
      const std::string path = "/org/freedesktop/portal/desktop/request/" + sender + "/" + token;
      std::printf("parent %s\ntitle %s\nfilter %s\n", parent, title, globs.c_str());
      std::fflush(stdout);

      // The method's reply carries only the request's handle; the choice follows as a signal on
      // that path. Both go out on one connection, so the reply leaves first.
      DBusMessage* reply = dbus_message_new_method_return(call);
      const char* handle = path.c_str();
      dbus_message_append_args(reply, DBUS_TYPE_OBJECT_PATH, &handle, DBUS_TYPE_INVALID);
      dbus_connection_send(bus, reply, nullptr);
      dbus_message_unref(reply);

      DBusMessage* response = dbus_message_new_signal(path.c_str(), "org.freedesktop.portal.Request", "Response");
      DBusMessageIter out, results, entry, variant, uris;
      dbus_message_iter_init_append(response, &out);
      // In the portal's Response signal 0 means that the user completed the request.
      const dbus_uint32_t chosen = 0;
      dbus_message_iter_append_basic(&out, DBUS_TYPE_UINT32, &chosen);
      dbus_message_iter_open_container(&out, DBUS_TYPE_ARRAY, "{sv}", &results);
      dbus_message_iter_open_container(&results, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
      // Without uris the results still hold one well-formed entry, under another key, so the
      // dictionary is not empty.
      const char* key = noUris ? "current_filter_name" : "uris";
      dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
      const char* text = uri.c_str();
      // Both odd answers carry a plain string; they differ only in the key it stands under.
      if (noUris || urisAsString) {
        dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "s", &variant);
        dbus_message_iter_append_basic(&variant, DBUS_TYPE_STRING, &text);
      } else {
        dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "as", &variant);
        dbus_message_iter_open_container(&variant, DBUS_TYPE_ARRAY, "s", &uris);
        dbus_message_iter_append_basic(&uris, DBUS_TYPE_STRING, &text);
        dbus_message_iter_close_container(&variant, &uris);
      }
      // Containers are closed from the inside out, each with the iterator it was opened from;
      // libdbus requires this nesting.
      dbus_message_iter_close_container(&entry, &variant);
      dbus_message_iter_close_container(&results, &entry);
      dbus_message_iter_close_container(&out, &results);
      dbus_connection_send(bus, response, nullptr);
      dbus_message_unref(response);
      // Sending only queues a message. The process ends right after this, so without the flush the
      // reply and the signal could be lost.
      dbus_connection_flush(bus);
      dbus_message_unref(call);
      return 0;
    }
  }
  return 1;
}
