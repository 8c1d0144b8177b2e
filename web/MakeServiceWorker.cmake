# Writes the page's service worker with the digest of every file it keeps.
# cmake -DDIR=<page folder> -DFILES=<names;...> -DTEMPLATE=<service-worker.js.in> -P MakeServiceWorker.cmake
set(files "")
set(digests "")
foreach(name IN LISTS FILES)
  file(SHA256 ${DIR}/${name} digest)
  string(APPEND files "  [\"${name}\", \"${digest}\"],\n")
  string(APPEND digests "${digest}")
  # The folder's own address is the page.
  if(name STREQUAL "index.html")
    string(APPEND files "  [\"./\", \"${digest}\"],\n")
  endif()
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING ${build} 0 16 build)
configure_file(${TEMPLATE} ${DIR}/service-worker.js @ONLY)
