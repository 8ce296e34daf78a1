# Every test works in temporary folders of its own: the build folder lists the same files
# after a test run as before it. Two tests bracket every run (CTest fixtures pull them in
# whatever subset runs): the first saves the listing, the last compares.
set(TALVENOR_LISTING_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/BuildFolderListing.cmake")

function(talvenor_add_build_folder_check)
    set(listing "${CMAKE_BINARY_DIR}/Testing/build-folder-listing.txt")
    add_test(NAME build_folder_listed
             COMMAND ${CMAKE_COMMAND} -DFOLDER=${CMAKE_BINARY_DIR} -DLISTING=${listing}
                     -DMODE=save -P ${TALVENOR_LISTING_SCRIPT})
    add_test(NAME build_folder_unchanged
             COMMAND ${CMAKE_COMMAND} -DFOLDER=${CMAKE_BINARY_DIR} -DLISTING=${listing}
                     -DMODE=compare -P ${TALVENOR_LISTING_SCRIPT})
    set_tests_properties(build_folder_listed PROPERTIES FIXTURES_SETUP talvenor_build_folder)
    set_tests_properties(build_folder_unchanged PROPERTIES FIXTURES_CLEANUP talvenor_build_folder)
endfunction()

# Makes every other test of the calling folder part of the bracketed run.
function(talvenor_keep_build_folder)
    get_property(tests DIRECTORY PROPERTY TESTS)
    list(REMOVE_ITEM tests build_folder_listed build_folder_unchanged)
    foreach(test IN LISTS tests)
        get_test_property(${test} FIXTURES_REQUIRED required)
        if(NOT required)
            set(required "")
        endif()
        list(APPEND required talvenor_build_folder)
        set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED "${required}")
    endforeach()
endfunction()
