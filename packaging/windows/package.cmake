# Assembles the Windows program's folder, its zip and its installer. Run by the build
# (target windows_package) with -P and these variables:
#   EXE VERSION OUT QT_PREFIX QT_PLUGINS MINGW_GCC_DIR MINGW_LIB_DIR SOURCE_DIR STRIP MAKENSIS
cmake_minimum_required(VERSION 3.25)

set(stage ${OUT}/velorina)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage}/platforms ${stage}/styles ${stage}/translations ${stage}/licenses)

file(COPY ${EXE} DESTINATION ${stage})
foreach(module Core Gui Widgets Network)
    file(COPY ${QT_PREFIX}/bin/Qt6${module}.dll DESTINATION ${stage})
endforeach()
file(COPY ${QT_PLUGINS}/platforms/qwindows.dll DESTINATION ${stage}/platforms)
file(COPY ${QT_PLUGINS}/styles/qwindowsvistastyle.dll DESTINATION ${stage}/styles)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    find_file(found_${dll} ${dll} PATHS ${MINGW_GCC_DIR} ${MINGW_LIB_DIR} NO_DEFAULT_PATH REQUIRED)
    file(COPY ${found_${dll}} DESTINATION ${stage})
endforeach()
file(COPY ${SOURCE_DIR}/packaging/windows/qt.conf DESTINATION ${stage})
# Qt's own dialogs in the program's languages, from Debian's translations package.
file(COPY /usr/share/qt6/translations/qtbase_cs.qm /usr/share/qt6/translations/qtbase_en.qm
     DESTINATION ${stage}/translations)
# Qt is shipped under the LGPL: its text goes with it.
file(COPY /usr/share/common-licenses/LGPL-3 /usr/share/common-licenses/GPL-3
     DESTINATION ${stage}/licenses)

file(GLOB_RECURSE binaries ${stage}/*.exe ${stage}/*.dll)
foreach(binary ${binaries})
    execute_process(COMMAND ${STRIP} --strip-unneeded ${binary} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

set(zip ${OUT}/velorina-${VERSION}-windows-x64.zip)
file(REMOVE ${zip})
execute_process(COMMAND zip -q -r -X ${zip} velorina WORKING_DIRECTORY ${OUT}
    COMMAND_ERROR_IS_FATAL ANY)

# The uninstaller removes what the installer put there and nothing else: the folder may
# hold other files if the operator chose one that did.
file(GLOB_RECURSE installed RELATIVE ${stage} ${stage}/*)
set(removals "")
foreach(file ${installed})
    string(REPLACE "/" "\\" file "${file}")
    string(APPEND removals "Delete \"$INSTDIR\\${file}\"\n")
endforeach()
foreach(folder platforms styles translations licenses)
    string(APPEND removals "RMDir \"$INSTDIR\\${folder}\"\n")
endforeach()
file(WRITE ${OUT}/uninstall-files.nsh "${removals}")

set(setup ${OUT}/velorina-${VERSION}-setup.exe)
execute_process(COMMAND ${MAKENSIS} -V2 -DVERSION=${VERSION} -DSTAGE=${stage}
        -DREMOVALS=${OUT}/uninstall-files.nsh -DOUTFILE=${setup}
        ${SOURCE_DIR}/packaging/windows/velorina.nsi
    COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Windows program: ${zip}")
message(STATUS "Windows installer: ${setup}")
