# Shared by setup.sh and test.sh: installs what is missing, fetches JUCE and configures build/.

build_dir="$root/build"
jobs=$(nproc)

export CCACHE_SLOPPINESS=time_macros
export CCACHE_BASEDIR="$root"

prepare_build_tree()
{
    bash "$root/scripts/install-deps.sh"
    bash "$root/scripts/fetch-juce.sh"
    cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DTALLOWMERE_BUILD_TESTS=ON -DTALLOWMERE_BUILD_BENCHMARKS=ON
}

# JUCE builds its juceaide tool while a tree is configured, with no -j of its own.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$jobs}
