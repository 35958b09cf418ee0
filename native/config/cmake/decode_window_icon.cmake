# Decodes the 32 x 32 program icon into raw RGBA rows (top row first) and
# checks that it gives exactly 32 * 32 * 4 bytes.
# Inputs: CONVERT, INPUT (png), OUTPUT (raw file).
execute_process(
  COMMAND "${CONVERT}" "${INPUT}" -depth 8 "rgba:${OUTPUT}"
  RESULT_VARIABLE status
  ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "decoding ${INPUT} failed: ${errors}")
endif()
file(SIZE "${OUTPUT}" size)
if(NOT size EQUAL 4096)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "${INPUT} must be a 32 x 32 picture (decoded to ${size} bytes, expected 4096)")
endif()
