# cmake -DPAGE=dir -DIN=sw.js.in -P make_sw.cmake
# Writes the page's service worker, its cache named after what the page holds,
# so that a new build replaces the offline copy and an unchanged one keeps it.
set(_sum "")
foreach(f index.html index.js index.wasm index.data later.js later.data manifest.webmanifest icon-192.png icon-512.png)
  file(MD5 ${PAGE}/${f} h)
  string(APPEND _sum ${h})
endforeach()
string(MD5 _version "${_sum}")
string(SUBSTRING ${_version} 0 12 MARELLE_PAGE_VERSION)
configure_file(${IN} ${PAGE}/sw.js @ONLY)
