# Turns every GLSL program of this folder into one C++ header: FlatVertex.glsl becomes
# render::shaders::kFlatVertex, its text as a raw string, with the shared snippets
# (*.glsli) it includes spliced in. Run in script mode:
#   cmake -DSHADER_DIR=<this folder> -DOUTPUT=<header> -P Embed.cmake

# GLSL has no include of its own: a line `#include "Name.glsli"` in a program is replaced by
# that snippet of this folder. Snippets include nothing themselves, and any other include is
# refused, so what the GL compiles is always what the files say.
function(splice_snippets program_var source)
  set(program "${${program_var}}")
  set(form "#include \"([A-Za-z0-9_]+\\.glsli)\"")
  string(REGEX MATCHALL "${form}" includes "${program}")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "${form}" "\\1" name "${line}")
    if(NOT EXISTS "${SHADER_DIR}/${name}")
      message(FATAL_ERROR "${source} includes ${name}, which is not in ${SHADER_DIR}")
    endif()
    file(READ "${SHADER_DIR}/${name}" snippet)
    string(FIND "${snippet}" "#include" nested)
    if(NOT nested EQUAL -1)
      message(FATAL_ERROR "${name} includes another file; splice that into ${source} itself")
    endif()
    string(REPLACE "${line}\n" "${snippet}" program "${program}")
  endforeach()
  string(FIND "${program}" "#include" left)
  if(NOT left EQUAL -1)
    message(FATAL_ERROR "${source} has an include that is not a line #include \"Name.glsli\"")
  endif()
  set(${program_var} "${program}" PARENT_SCOPE)
endfunction()

file(GLOB sources "${SHADER_DIR}/*.glsl")
list(SORT sources)
set(text "// Generated at build time from src/render/shaders/*.glsl and *.glsli: edit those files.\n")
string(APPEND text "#pragma once\n\nnamespace render::shaders {\n")
foreach(source IN LISTS sources)
  get_filename_component(name "${source}" NAME_WE)
  file(READ "${source}" program)
  splice_snippets(program "${source}")
  string(FIND "${program}" ")glsl\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${source} holds the raw string's end mark )glsl\"")
  endif()
  string(APPEND text "\ninline constexpr const char k${name}[] = R\"glsl(${program})glsl\";\n")
endforeach()
string(APPEND text "\n}  // namespace render::shaders\n")
# Rewritten only when it changes, so an unchanged program rebuilds nothing.
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
