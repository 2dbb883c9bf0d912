# Debian packages the build and the tests need; installed only when missing.
RIS_PACKAGES=(
  cmake ninja-build g++ ccache pkg-config mold clang-format xvfb
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite
  libsqlite3-dev libpq-dev postgresql
  libcurl4-openssl-dev libxlsxwriter-dev libxss-dev libx11-dev
  libespeak-ng-dev espeak-ng-data libpcaudio-dev libfprint-2-dev libglib2.0-dev
  libpocketsphinx-dev libsphinxbase-dev pocketsphinx-en-us
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  cups printer-driver-cups-pdf libcups2-dev util-linux
  poppler-utils clang libclang-rt-14-dev fonts-dejavu-core fonts-liberation fonts-urw-base35
  adwaita-icon-theme
  unzip locales openssl
)

ris_ensure_packages() {
  local missing=()
  local pkg
  for pkg in "${RIS_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# The run-time tests check that number texts ignore a workstation locale with a decimal comma;
# make one such locale available.
ris_ensure_comma_locale() {
  if locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    return 0
  fi
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
}
