# Sourced by the build scripts. ccache keys its entries on paths relative to
# the checkout and ignores the build folder's name, so that a build without
# precompiled headers in a fresh clone takes what earlier builds put in
# (docs/timings.md: with them, only an unchanged tree's compiles hit).
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=true
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
# The compiled headers (cmake/PrecompiledHeaders.cmake) are only cacheable
# when ccache may skip the checks that a precompiled header always fails:
# its defines, __TIME__, and the include files' own times.
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"

# As many compile jobs as the machine can take: one per core, but no more than
# the free memory holds at about 1.5 GB for a sanitized compile, so that a
# small machine builds steadily instead of swapping or being killed.
# BUILD_JOBS overrides.
build_jobs() {
  local cores mem_kb by_mem
  cores=$(nproc 2>/dev/null || echo 2)
  mem_kb=$(awk '/MemAvailable/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
  by_mem=$(( mem_kb / 1500000 ))
  [ "$by_mem" -lt 1 ] && by_mem=1
  [ "$by_mem" -lt "$cores" ] && cores=$by_mem
  echo "${BUILD_JOBS:-$cores}"
}
# Each line of the build says how far it is: steps done of all, percent, seconds.
export NINJA_STATUS="${NINJA_STATUS:-[%f/%t %p %es] }"
