# Hand-made assets replace generated ones of the same name; the folder may be
# empty or missing.
if(EXISTS "${SRC}" AND IS_DIRECTORY "${SRC}")
  file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*")
  foreach(f IN LISTS files)
    get_filename_component(dir "${DST}/${f}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    file(COPY_FILE "${SRC}/${f}" "${DST}/${f}")
  endforeach()
endif()
