# What `cmake --install` puts below the prefix besides the programs (whose
# rules stand beside their targets): the bundled event files, the user
# documentation, the manual pages, the bash completion of the command-line
# programs and, with the desktop program, its help file, icon, desktop entry
# and AppStream metadata.

# The event files, read through KLDDIR's default (see platform/default_data).
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/
  DESTINATION ${CMAKE_INSTALL_DATADIR}/daybrim/data
  FILES_MATCHING
  PATTERN "birthday.*"
  PATTERN "events.*"
  PATTERN "religion"
  PATTERN "personal")

file(GLOB DAYBRIM_USER_DOCS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.md)
install(FILES ${DAYBRIM_USER_DOCS} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Manual pages: the version filled in from the project, then compressed as
# Debian keeps them (man reads them either way).
set(DAYBRIM_MAN_PAGES kld.1 kldpack.1)
if(TARGET almavox)
  list(APPEND DAYBRIM_MAN_PAGES almavox.1)
endif()
set(DAYBRIM_MAN_OUTPUTS)
foreach(page ${DAYBRIM_MAN_PAGES})
  set(filled ${CMAKE_BINARY_DIR}/man/${page})
  configure_file(${CMAKE_SOURCE_DIR}/docs/man/${page} ${filled} @ONLY)
  add_custom_command(OUTPUT ${filled}.gz
    COMMAND gzip -9 -n -f -k ${filled}
    DEPENDS ${filled}
    COMMENT "Compressing the manual page ${page}"
    VERBATIM)
  list(APPEND DAYBRIM_MAN_OUTPUTS ${filled}.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${DAYBRIM_MAN_OUTPUTS})
install(FILES ${DAYBRIM_MAN_OUTPUTS} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Bash completion, one file per program named after it, where bash-completion
# loads it on first use.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/completion/kld ${CMAKE_SOURCE_DIR}/packaging/completion/kldpack
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# The desktop program's help file (looked up beside the data folder), its
# icon "KLD" and its menu entry.
if(TARGET almavox)
  install(FILES ${CMAKE_SOURCE_DIR}/docs/almavox.hlp DESTINATION ${CMAKE_INSTALL_DATADIR}/daybrim)
  set(resources ${CMAKE_SOURCE_DIR}/shell/resources)
  install(FILES ${resources}/daybrim.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${resources}/kld.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME daybrim.svg)
  foreach(size 48 256)
    install(FILES ${resources}/kld-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME daybrim.png)
  endforeach()
  # What software centres show of the program; its launchable is the desktop
  # entry above.
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/io.github.daybrim.almavox.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
