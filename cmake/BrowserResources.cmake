# A browser has neither Qt's Russian texts (the kit's) nor the window font's substitute (Debian's): a program
# for it carries both, as resources (":/translations", ":/fonts").
function(add_browser_resources target)
  qt_add_resources(${target} qt_texts PREFIX /translations BASE ${QT6_INSTALL_PREFIX}/translations
                   FILES ${QT6_INSTALL_PREFIX}/translations/qtbase_ru.qm OPTIONS --format-version 1)
  qt_add_resources(${target} fonts PREFIX /fonts BASE /usr/share/fonts/truetype/dejavu
                   FILES /usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf OPTIONS --format-version 1)
endfunction()
