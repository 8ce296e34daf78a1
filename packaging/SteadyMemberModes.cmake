# Run by cpack on each package it has made, before it copies it out (CPACK_POST_BUILD_SCRIPTS).
# A .deb is an ar archive whose three members cpack writes from temporary files, with the
# modes those files got from the umask of whoever packages: rw------- under umask 077. Each
# member's mode is set to rw-r--r--, as under the usual umask, so the package's bytes do not
# depend on it. Only that field of each member's header changes.
set(talvenor_mode_file "${CPACK_TOPLEVEL_DIRECTORY}/talvenor-member-mode")
file(WRITE "${talvenor_mode_file}" "100644  ")
foreach(talvenor_package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT talvenor_package MATCHES "\\.deb$")
        continue()
    endif()
    file(SIZE "${talvenor_package}" talvenor_total)
    set(talvenor_at 8) # after "!<arch>\n"
    while(talvenor_at LESS talvenor_total)
        # A member's header: name 16, date 12, owner 6, group 6, mode 8, size 10, end 2.
        file(READ "${talvenor_package}" talvenor_header OFFSET ${talvenor_at} LIMIT 60)
        string(SUBSTRING "${talvenor_header}" 40 8 talvenor_mode)
        string(SUBSTRING "${talvenor_header}" 48 10 talvenor_size)
        string(STRIP "${talvenor_size}" talvenor_size)
        if(NOT talvenor_size MATCHES "^[0-9]+$")
            message(FATAL_ERROR "Not a package cpack wrote: ${talvenor_package}")
        endif()
        if(NOT talvenor_mode STREQUAL "100644  ")
            math(EXPR talvenor_mode_at "${talvenor_at} + 40")
            execute_process(COMMAND dd "of=${talvenor_package}" bs=1 seek=${talvenor_mode_at}
                                    conv=notrunc status=none
                            INPUT_FILE "${talvenor_mode_file}" RESULT_VARIABLE talvenor_failed)
            if(talvenor_failed)
                message(FATAL_ERROR "Could not set a member's mode in ${talvenor_package}")
            endif()
        endif()
        # Members start at even offsets.
        math(EXPR talvenor_at "${talvenor_at} + 60 + ${talvenor_size} + ${talvenor_size} % 2")
    endwhile()
endforeach()
file(REMOVE "${talvenor_mode_file}")
