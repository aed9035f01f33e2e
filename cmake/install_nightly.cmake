# Run by `cmake --install` once examples/nightly.sh is copied: writes the bin
# directory of this installation into the script as the default of its
# --bin, since the prefix is known only now (--prefix may change it).
# Expects tabulon_bindir and tabulon_nightly_dir, as configured (relative to
# the prefix, or absolute).
foreach(dir tabulon_bindir tabulon_nightly_dir)
  if(NOT IS_ABSOLUTE "${${dir}}")
    set(${dir} "${CMAKE_INSTALL_PREFIX}/${${dir}}")
  endif()
endforeach()
set(script "$ENV{DESTDIR}${tabulon_nightly_dir}/nightly.sh")
file(READ "${script}" text)
# The one line that holds the default, as shipped or as an earlier
# installation left it.
string(REGEX MATCH "\ninstalled_bin=[^\n]*\n" line "${text}")
if(NOT line)
  message(FATAL_ERROR "${script} has no line installed_bin=")
endif()
# A single-quoted word of the shell, whatever the path holds.
string(REPLACE "'" "'\\''" quoted "${tabulon_bindir}")
string(REPLACE "${line}" "\ninstalled_bin='${quoted}'\n" text "${text}")
file(WRITE "${script}" "${text}")
file(CHMOD "${script}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
     GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
