# The one build of the program and its tests, sourced by scripts/run and scripts/test: one
# folder (build/, or RIS_BUILD_DIR) configured one way, so that running and testing never build
# again what the other built.
#
#   ris_configure ROOT BUILD   configures BUILD from the checkout ROOT: Ninja, built optimised
#                              (-O1) without debug information, which halves the compile and link
#                              time; exports the compiler cache's settings, with paths relative
#                              to ROOT so that worktrees and clones share one cache.

ris_configure() {
  local root="${1:?ris_configure needs the checkout}" build="${2:?ris_configure needs a folder}"
  export CCACHE_BASEDIR="$root"
  export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O1 -DNDEBUG" >/dev/null
}
