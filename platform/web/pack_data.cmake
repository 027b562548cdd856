# cmake -DSRC=native/assets -DDST=data -DLATER=data_later -DFIRST=first_images.txt -DSTAMP=data.stamp
#       -DSOX=/usr/bin/sox -DOPTIPNG=/usr/bin/optipng -DPNGQUANT=/usr/bin/pngquant [-DWAV=ON] [-DJOBS=8]
#       -P pack_data.cmake
# DST gets what the first frame needs: every file but the images, and the
# images FIRST lists; LATER the other images, fetched after the first frame.
# The data of the page: the native build's sprites and fonts as PNG of at most
# 256 colours and alphas (pngquant, dithered, at a quality of 70 to 95: the
# chalk's grain and the ground's texture stay; docs/WEB.md shows crops) and
# then compressed harder by optipng, its sounds encoded as Ogg Vorbis (or kept
# as WAV with -DWAV=ON, to compare). An image pngquant cannot keep within that
# quality, or would make larger, stays lossless.
# Only files older than their source are made again.
file(GLOB_RECURSE _files RELATIVE ${SRC} ${SRC}/sprites/* ${SRC}/fonts/* ${SRC}/sounds/*)
file(STRINGS ${FIRST} _first REGEX "^[^#]")
list(APPEND _files sprites.txt)
set(_wanted "")
set(_changed FALSE)
set(_pngs "")
if(NOT JOBS)
  set(JOBS 4)
endif()
foreach(f ${_files})
  get_filename_component(_ext ${f} LAST_EXT)
  if(f MATCHES "^sounds/" AND _ext STREQUAL ".wav" AND NOT WAV)
    string(REGEX REPLACE "\\.wav$" ".ogg" out ${f})
    list(APPEND _wanted ${DST}/${out})
    if(NOT EXISTS ${DST}/${out} OR ${SRC}/${f} IS_NEWER_THAN ${DST}/${out})
      get_filename_component(_dir ${DST}/${out} DIRECTORY)
      file(MAKE_DIRECTORY ${_dir})
      # Quality 4 (about 64 kbit/s for mono at 44.1 kHz): the chalk scrapes and
      # voices keep their texture.
      set(_changed TRUE)
      execute_process(COMMAND ${SOX} ${SRC}/${f} -C 4 ${DST}/${out} RESULT_VARIABLE rc)
      if(NOT rc EQUAL 0)
        message(FATAL_ERROR "cannot encode ${f}")
      endif()
    endif()
  else()
    set(_to ${DST})
    list(FIND _first ${f} _at)
    if(_ext STREQUAL ".png" AND _at EQUAL -1)
      set(_to ${LATER})
    endif()
    list(APPEND _wanted ${_to}/${f})
    if(NOT EXISTS ${_to}/${f} OR ${SRC}/${f} IS_NEWER_THAN ${_to}/${f})
      get_filename_component(_dir ${_to}/${f} DIRECTORY)
      set(_changed TRUE)
      file(COPY ${SRC}/${f} DESTINATION ${_dir})
      if(_ext STREQUAL ".png")
        string(APPEND _pngs "${_to}/${f}\n")
      endif()
    endif()
  endif()
endforeach()
if(_pngs)
  file(WRITE ${DST}.pngs "${_pngs}")
  # Exit codes 98 and 99: the image was kept as it was (larger, or below the quality).
  execute_process(COMMAND xargs -d "\n" -P ${JOBS} -n 4 sh -c
                  "for f; do ${PNGQUANT} --quality 70-95 --speed 3 --strip --skip-if-larger --force --ext .png \"$f\"; r=$?; [ $r -eq 0 ] || [ $r -eq 98 ] || [ $r -eq 99 ] || exit 1; done" sh
                  INPUT_FILE ${DST}.pngs RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pngquant failed")
  endif()
  execute_process(COMMAND xargs -d "\n" -P ${JOBS} -n 4 ${OPTIPNG} -quiet -o2 -strip all
                  INPUT_FILE ${DST}.pngs RESULT_VARIABLE rc)
  file(REMOVE ${DST}.pngs)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "optipng failed")
  endif()
endif()
# What the native build no longer makes, or what moved to the other
# package, leaves.
file(GLOB_RECURSE _have ${DST}/* ${LATER}/*)
foreach(f ${_have})
  list(FIND _wanted ${f} i)
  if(i EQUAL -1)
    set(_changed TRUE)
    file(REMOVE ${f})
  endif()
endforeach()
# The page is linked again (its data packed again) only when the data changed.
if(_changed OR NOT EXISTS ${STAMP})
  file(TOUCH ${STAMP})
endif()
