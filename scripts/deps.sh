# Sourced by ./run and ./test: installs the Debian packages the build needs
# when any of them is missing (apt-get, through sudo when not root).
daybrim_packages=(cmake g++ make python3 libhowardhinnant-date-dev tzdata nlohmann-json3-dev libical-dev pkg-config libgtest-dev libgmock-dev python3-icalendar python3-jsonschema qt6-base-dev man-db desktop-file-utils dpkg-dev valgrind
  lintian appstream)

daybrim_install_deps() {
  local missing=()
  local pkg
  for pkg in "${daybrim_packages[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}" >&2
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
