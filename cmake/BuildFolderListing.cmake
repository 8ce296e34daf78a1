# Script mode: cmake -DFOLDER=<build folder> -DLISTING=<file> -DMODE=save|compare -P <this>
# Saves the names of everything in the build folder, or compares them with the saved ones and
# fails naming what a test run added or removed. CTest's own folder (Testing/: its logs, and
# the screenshots the end-to-end run leaves for people to look at) is not counted, nor
# install_manifest.txt, CMake's record of the last install, which every `cmake --install`
# of the build folder writes (the install tests install it into temporary folders).
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${FOLDER}" "${FOLDER}/*")
list(FILTER entries EXCLUDE REGEX "^(Testing(/|$)|install_manifest\\.txt$)")
list(SORT entries)
if(MODE STREQUAL "save")
    list(JOIN entries "\n" text)
    file(WRITE "${LISTING}" "${text}")
    return()
endif()

file(READ "${LISTING}" text)
string(REPLACE "\n" ";" before "${text}")
set(added ${entries})
list(REMOVE_ITEM added ${before})
set(removed ${before})
list(REMOVE_ITEM removed ${entries})
if(added OR removed)
    list(JOIN added "\n  " addedText)
    list(JOIN removed "\n  " removedText)
    message(FATAL_ERROR "The test run changed the build folder ${FOLDER}.\n"
                        "Added:\n  ${addedText}\nRemoved:\n  ${removedText}")
endif()
