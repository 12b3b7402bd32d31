# The distribution's hardening flags, as a Debian package build gets them from dpkg-buildflags
# with every hardening feature on: stack protector, fortified C library calls (they need the
# optimiser, which every build type but Debug runs), full RELRO with immediate binding, and a
# position-independent program. `make package` turns this on.
option(QUINDRA_HARDENING "Build with Debian's hardening flags (dpkg-buildflags, hardening=+all)"
       OFF)

# The value of one of dpkg-buildflags' variables (CPPFLAGS, CXXFLAGS, LDFLAGS) with all
# hardening on. Run in the source directory, whose path its prefix map strips from the binaries.
function(quindra_hardening_flags name out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${QUINDRA_DPKG_BUILDFLAGS} --get ${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags
    OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

if(QUINDRA_HARDENING)
  find_program(QUINDRA_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  quindra_hardening_flags(CPPFLAGS cppflags)
  quindra_hardening_flags(CXXFLAGS cxxflags)
  quindra_hardening_flags(LDFLAGS ldflags)
  message(STATUS "Hardening: ${cppflags} ${cxxflags} ${ldflags}")
  # Where a packager's CXXFLAGS and LDFLAGS would go, so the build type's flags (-Os for the
  # package) still come after dpkg's -O2; CMake reads no CPPFLAGS, so they join CXXFLAGS.
  string(APPEND CMAKE_CXX_FLAGS " ${cppflags} ${cxxflags}")
  foreach(kind IN ITEMS EXE SHARED MODULE)
    string(APPEND CMAKE_${kind}_LINKER_FLAGS " ${ldflags}")
  endforeach()
  # The program itself is linked as a position-independent executable.
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
