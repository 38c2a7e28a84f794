# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on the staging folder, after the
# programs were installed and stripped: removes the sections that strip
# leaves but no one needs at run time, the compiler's version strings
# (.comment) and the old-style .note section, as dh_strip does for Debian's
# own packages. The build ids and other .note.* sections stay.
if(NOT CPACK_DAYBRIM_STRIP)
  message(FATAL_ERROR "StripSections: no strip program was found at configure time")
endif()
file(GLOB_RECURSE programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*/bin/*")
if(NOT programs)
  message(FATAL_ERROR "StripSections: no program under ${CPACK_TEMPORARY_DIRECTORY}")
endif()
foreach(program ${programs})
  execute_process(
    COMMAND ${CPACK_DAYBRIM_STRIP} --remove-section=.comment --remove-section=.note ${program}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "StripSections: strip failed on ${program}")
  endif()
endforeach()
