# talvenor_module_dir_from_program(<out> <prefix> <bindir> <libdir>)
# The path from the installed program's folder to its module folder (<libdir>/talvenor, where
# <libdir> is the libexec folder the build installs it in), for install folders given
# relative to <prefix> or absolute.
function(talvenor_module_dir_from_program out prefix bindir libdir)
    foreach(dir bindir libdir)
        if(IS_ABSOLUTE "${${dir}}")
            set(${dir}_full "${${dir}}")
        else()
            set(${dir}_full "${prefix}/${${dir}}")
        endif()
    endforeach()
    file(RELATIVE_PATH relative "${bindir_full}" "${libdir_full}/talvenor")
    if(relative STREQUAL "")
        set(relative ".")
    endif()
    set(${out} "${relative}" PARENT_SCOPE)
endfunction()
