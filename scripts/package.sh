#!/usr/bin/env bash
# Builds the Debian packages with CPack: an optimised build in build-package/ installed under
# /usr (the game in /usr/games), dependencies from dpkg-shlibdeps. Then checks the game's
# package (installed with dpkg into a root of its own, `meldora --version` started from there)
# and runs lintian on it.
#   scripts/package.sh            -> build-package/meldora_<version>_amd64.deb
#                                    (and meldora-server_<version>_amd64.deb with the server)
#   scripts/package.sh --no-check    packages only
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
check=1
[[ ${1:-} == --no-check ]] && check=0
scripts/setup.sh
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# Debian's compiler and linker flags, with every hardening feature.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DMELDORA_TESTS=OFF -DMELDORA_BENCH=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DMELDORA_INSTALL_BINDIR=games "${launcher[@]}" \
  -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build build-package -j"$(nproc)"
# The executables are stripped (CPACK_STRIP_FILES), as Debian packages are.
(cd build-package && cpack -G DEB)
deb=$(ls build-package/meldora_*_amd64.deb)
echo "package: $deb"
if [[ $check == 1 ]]; then
  tests/install/check_deb.sh "$deb"
  # lintian: errors fail, warnings are shown.
  lintian --fail-on error --tag-display-limit 0 "$deb" || exit 1
  for server in build-package/meldora-server_*_amd64.deb; do
    if [[ -e $server ]]; then lintian --fail-on error --tag-display-limit 0 "$server"; fi
  done
fi
echo "packages checked: $(ls build-package/*.deb | tr '\n' ' ')"
