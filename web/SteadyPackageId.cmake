# Gives the preloaded files' package the digest of its data as its id, in place of the random one
# emscripten's file packager writes at every link: the same source then builds the same files, and
# an unchanged build offers no update.
# cmake -DJS=<kovgraph.js> -DDATA=<kovgraph.data> -P SteadyPackageId.cmake
file(SHA256 ${DATA} digest)
string(REGEX REPLACE "^(........)(....)(....)(....)(............).*$" "\\1-\\2-\\3-\\4-\\5" id ${digest})
file(READ ${JS} glue)
string(REGEX REPLACE "\"package_uuid\":\"[0-9a-f-]+\"" "\"package_uuid\":\"${id}\"" steady "${glue}")
if(NOT steady STREQUAL glue)
  file(WRITE ${JS} "${steady}")
endif()
