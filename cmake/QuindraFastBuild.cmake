# Shorter builds from a fresh clone: precompiled Qt headers (on unless turned off) and the
# program's layers compiled a batch of sources at a time (off unless asked for: `make run` and
# the first build of `make test` ask). Both can hide an include a source lacks, so the sanitizer
# build of `make test` uses neither: there every source compiles with its own includes only.
option(QUINDRA_PRECOMPILED_HEADERS "Precompile the Qt and standard library headers" ON)
option(QUINDRA_UNITY_BUILD "Compile each layer's sources in batches of eight" OFF)
set(QUINDRA_PCH_DIR ${CMAKE_CURRENT_LIST_DIR}/pch)

# quindra_precompile_headers(target header): <target> compiles cmake/pch/<header> once and
# includes it in each of its sources.
function(quindra_precompile_headers target header)
  if(QUINDRA_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} PRIVATE ${QUINDRA_PCH_DIR}/${header})
  endif()
endfunction()

# quindra_unity_build(target [source...]): <target> compiles its sources in batches, except the
# sources named, which define helpers of the same name as another source's in an unnamed
# namespace and so compile alone.
function(quindra_unity_build target)
  if(QUINDRA_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
    if(ARGN)
      set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endif()
endfunction()

# ccache uses a precompiled header only when told that it may overlook the macros and time
# macros the header holds; the setting travels with the launcher, so no machine needs it.
if(QUINDRA_PRECOMPILED_HEADERS AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "(^|/)ccache$")
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros
      ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
