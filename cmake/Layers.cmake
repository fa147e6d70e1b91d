# Layering: engine/ must not see game/ or app/, game/ must not see app/.
# Each layer gets an include root in the build tree that holds links only to
# the layers below it, so a wrong-way #include does not find its file.
set(HF_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/layers)
foreach(layer engine game app tools)
  file(MAKE_DIRECTORY ${HF_INCLUDE_ROOT}/${layer})
  if(NOT EXISTS ${HF_INCLUDE_ROOT}/${layer}/${layer})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${layer} ${HF_INCLUDE_ROOT}/${layer}/${layer} SYMBOLIC)
  endif()
endforeach()

# hf_layer_sources(<var> <dir>): all C++ sources of one layer.
function(hf_layer_sources var dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(${var} ${srcs} PARENT_SCOPE)
endfunction()
