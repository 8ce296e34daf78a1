# `cmake --install` (and cpack, which stages the package with it) makes the folders it needs
# with mkdir, which the umask of whoever installs trims: under umask 077 every folder would be
# rwx------, and the program could be started by nobody but the one who installed it. Once
# everything is in place, each folder between the prefix and an installed file that others
# cannot enter is opened to them (at least rwxr-xr-x); the prefix's folders that already let
# others in keep their modes, and no folder outside the installed paths is touched.
# Included last, after every install rule.
install(CODE [[
    # The install script has no policies of its own; these are the project's.
    cmake_policy(PUSH)
    cmake_policy(VERSION 3.25)
    if(UNIX AND CMAKE_INSTALL_MANIFEST_FILES)
        set(talvenor_top "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
        cmake_path(NORMAL_PATH talvenor_top)
        string(REGEX REPLACE "/+$" "" talvenor_top "${talvenor_top}")
        set(talvenor_folders "${talvenor_top}")
        foreach(talvenor_file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
            # The manifest names files with DESTDIR in front, except when cpack stages them.
            string(FIND "${talvenor_file}" "$ENV{DESTDIR}/" talvenor_at)
            if(NOT "$ENV{DESTDIR}" STREQUAL "" AND NOT talvenor_at EQUAL 0)
                set(talvenor_file "$ENV{DESTDIR}${talvenor_file}")
            endif()
            cmake_path(GET talvenor_file PARENT_PATH talvenor_folder)
            while(NOT talvenor_folder IN_LIST talvenor_folders)
                string(FIND "${talvenor_folder}" "${talvenor_top}/" talvenor_at)
                if(NOT talvenor_at EQUAL 0)
                    break() # outside the prefix
                endif()
                list(APPEND talvenor_folders "${talvenor_folder}")
                cmake_path(GET talvenor_folder PARENT_PATH talvenor_folder)
            endwhile()
        endforeach()
        execute_process(COMMAND find ${talvenor_folders} -maxdepth 0 -type d ! -perm -055
                                -exec chmod u+rwx,go+rx {} +
                        RESULT_VARIABLE talvenor_failed)
        if(talvenor_failed)
            message(WARNING "Could not open the installed folders to every user")
        endif()
    endif()
    cmake_policy(POP)
]])
