# Outside libraries, all from Debian packages (scripts/install-deps installs them).
set(GRUM_PLATFORM_LIBS)
set(GRUM_RUNTIME_LIBS)

pkg_check_modules(BDWGC IMPORTED_TARGET bdw-gc)
if(BDWGC_FOUND)
  list(APPEND GRUM_PLATFORM_LIBS PkgConfig::BDWGC)
endif()
