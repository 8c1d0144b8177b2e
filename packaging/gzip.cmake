# cmake -DGZIP=gzip -DINPUT=FILE -DOUTPUT=FILE.gz -P gzip.cmake
# Debian wants installed manual pages and changelogs compressed with gzip -9n: -n keeps the
# input's name and time out of the header, so every build gives the same bytes. The output
# appears under its final name only once it is whole.
foreach(name GZIP INPUT OUTPUT)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "gzip.cmake: ${name} is not set")
  endif()
endforeach()
execute_process(COMMAND "${GZIP}" -9n -c "${INPUT}"
  OUTPUT_FILE "${OUTPUT}.part"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}.part")
  message(FATAL_ERROR "gzip.cmake: compressing ${INPUT} failed (${status})")
endif()
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
