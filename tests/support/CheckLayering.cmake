# Compiles a probe as the engine would: with the engine's include root only.
# A probe that includes a game header must fail; the same probe including an
# engine header must succeed (so the check cannot pass for a wrong reason).
set(probe_dir ${CMAKE_CURRENT_BINARY_DIR}/layering_probe)
file(MAKE_DIRECTORY ${probe_dir}/engine)
file(WRITE ${probe_dir}/good.cpp "#include \"engine/core/Math.h\"\nint main() { return 0; }\n")
file(WRITE ${probe_dir}/bad.cpp "#include \"game/GameModule.h\"\nint main() { return 0; }\n")
execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -I${INCLUDE_ROOT}/engine ${probe_dir}/good.cpp
                RESULT_VARIABLE good_rc ERROR_VARIABLE good_err)
execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -I${INCLUDE_ROOT}/engine ${probe_dir}/bad.cpp
                RESULT_VARIABLE bad_rc ERROR_QUIET)
if(NOT good_rc EQUAL 0)
  message(FATAL_ERROR "engine header did not compile with the engine include root: ${good_err}")
endif()
if(bad_rc EQUAL 0)
  message(FATAL_ERROR "an engine source could include a game header")
endif()
# And no engine source names a game or app header at all.
file(GLOB_RECURSE engine_files ${SOURCE_DIR}/engine/*.h ${SOURCE_DIR}/engine/*.cpp)
foreach(f ${engine_files})
  file(STRINGS ${f} hits REGEX "#include [\"<](game|app)/")
  if(hits)
    message(FATAL_ERROR "${f} includes a higher layer: ${hits}")
  endif()
endforeach()
# engine/core is the bottom of the engine: it names no other engine module
# (the scene reader plugs into SceneManager::SetFileLoader instead).
file(GLOB_RECURSE core_files ${SOURCE_DIR}/engine/core/*.h ${SOURCE_DIR}/engine/core/*.cpp)
foreach(f ${core_files})
  file(STRINGS ${f} hits REGEX "#include \"engine/[^/]+/")
  foreach(hit ${hits})
    if(NOT hit MATCHES "engine/core/")
      message(FATAL_ERROR "${f} includes another engine module: ${hit}")
    endif()
  endforeach()
endforeach()
# A module's internal/ headers are its own: no other engine module, nor game
# or app code, includes them (tests and benchmarks may look inside).
# hf_internal_hits(<file> <path from the source root> <out>): the offending lines.
function(hf_internal_hits file relative out)
  set(found "")
  string(REGEX MATCH "^engine/[^/]+/" owner "${relative}")
  file(STRINGS ${file} hits REGEX "#include \"engine/[^/]+/internal/")
  foreach(hit ${hits})
    string(REGEX MATCH "engine/[^/]+/" target "${hit}")
    if(NOT owner STREQUAL target)
      list(APPEND found "${hit}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()
# Proved on probes first: a game file and another engine module reaching in
# are caught, the module itself is not (so the scan cannot pass by finding nothing).
file(WRITE ${probe_dir}/reach_in.cpp "#include \"engine/render/internal/ShaderProgram.h\"\n")
foreach(probe "game/ui/Probe.cpp" "engine/ui/Probe.cpp")
  hf_internal_hits(${probe_dir}/reach_in.cpp ${probe} hits)
  if(NOT hits)
    message(FATAL_ERROR "the internal-header scan missed ${probe} including render/internal/")
  endif()
endforeach()
hf_internal_hits(${probe_dir}/reach_in.cpp "engine/render/Probe.cpp" hits)
if(hits)
  message(FATAL_ERROR "the internal-header scan flagged a module including its own internal/")
endif()
file(GLOB_RECURSE layer_files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/engine/*.h
     ${SOURCE_DIR}/engine/*.cpp ${SOURCE_DIR}/game/*.h ${SOURCE_DIR}/game/*.cpp
     ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp)
foreach(f ${layer_files})
  hf_internal_hits(${SOURCE_DIR}/${f} ${f} hits)
  if(hits)
    message(FATAL_ERROR "${f} includes another module's internal header: ${hits}")
  endif()
endforeach()
message(STATUS "layering ok")
