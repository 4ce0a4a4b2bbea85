# Shared by the picture, sound and song generators: the Python interpreter of the system (the
# Debian one, which has PIL, cairo and librsvg bindings; a pyenv or venv python first in PATH
# usually has none of them) and a helper that registers one generator run.
if(NOT MELDORA_GEN_PYTHON)
  find_program(MELDORA_GEN_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
  if(NOT MELDORA_GEN_PYTHON)
    find_program(MELDORA_GEN_PYTHON NAMES python3 REQUIRED)
  endif()
  execute_process(COMMAND ${MELDORA_GEN_PYTHON} -c "import PIL, cairo, numpy, gi; gi.require_version('Rsvg', '2.0'); from gi.repository import Rsvg"
                  RESULT_VARIABLE _py_ok OUTPUT_QUIET ERROR_QUIET)
  if(NOT _py_ok EQUAL 0)
    message(FATAL_ERROR "${MELDORA_GEN_PYTHON} lacks PIL, cairo, numpy or the librsvg bindings: run scripts/setup.sh")
  endif()
  set(MELDORA_GEN_PYTHON ${MELDORA_GEN_PYTHON} CACHE FILEPATH "Python used by the resource generators")
endif()
set(MELDORA_PYLIB ${CMAKE_CURRENT_LIST_DIR})
# Ninja makes the folders of a command's outputs; Makefiles do not, so the stamps' folder is
# made here, while configuring.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/resources/stamps)

# meldora_generator(<stamp-name> COMMAND <cmd...> DEPENDS <files...>)
# Runs the command when one of its inputs changed and touches a stamp that the packer waits for.
function(meldora_generator stamp)
  cmake_parse_arguments(G "" "" "COMMAND;DEPENDS" ${ARGN})
  set(out ${CMAKE_BINARY_DIR}/resources/stamps/${stamp}.stamp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${G_COMMAND}
    COMMAND ${CMAKE_COMMAND} -E touch ${out}
    DEPENDS ${G_DEPENDS} ${MELDORA_PYLIB}/gfx.py
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    COMMENT "Generating resources: ${stamp}"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY MELDORA_RES_OUTPUTS ${out})
  # A custom command's rule belongs to a target of its own folder; the packer in the parent
  # folder then waits for that target (made once the parent has created the packing target).
  add_custom_target(meldora_res_${stamp} DEPENDS ${out})
  # (EVAL puts the name in now; a deferred call would read its variables only when it runs)
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY \"${MELDORA_PYLIB}/..\" CALL add_dependencies meldora_resources meldora_res_${stamp})")
endfunction()
