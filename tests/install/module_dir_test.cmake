# The path from the installed program to its module folder, for install folders given
# relative to the prefix and absolute (as Debian's packaging passes them).
# Run as: cmake -P module_dir_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ModuleDir.cmake)

function(expect prefix bindir libdir expected)
    talvenor_module_dir_from_program(found "${prefix}" "${bindir}" "${libdir}")
    if(NOT found STREQUAL expected)
        message(FATAL_ERROR "${prefix} ${bindir} ${libdir}: '${found}', expected '${expected}'")
    endif()
endfunction()

expect(/usr/local bin libexec ../libexec/talvenor)
expect(/usr /usr/bin /usr/libexec ../libexec/talvenor)
expect(/usr/local bin lib ../lib/talvenor)
expect(/usr bin lib/x86_64-linux-gnu ../lib/x86_64-linux-gnu/talvenor)
expect(/usr bin /usr/lib/x86_64-linux-gnu ../lib/x86_64-linux-gnu/talvenor)
expect(/usr /usr/bin /usr/lib64 ../lib64/talvenor)
expect(/opt/talvenor /opt/talvenor/bin lib ../lib/talvenor)
expect(/opt/talvenor . lib lib/talvenor)
