# Sourced by the setup scripts (not run): installs the Debian packages a command needs when they
# are missing, and says which on the terminal before it does.
#
#   need PACKAGE...        each PACKAGE unless dpkg has it installed
#   need_command CMD PKG   PKG unless the program CMD is found (a program the machine may have
#                          from elsewhere, such as node: its own package is then left alone)
#   install_needed WHAT [APT-GET OPTION...]
#                          installs what was asked for, naming WHAT it is for; nothing when all is there

needed=()

need() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || needed+=("$p")
  done
}

need_command() {
  command -v "$1" >/dev/null || needed+=("$2")
}

install_needed() {
  [ ${#needed[@]} -gt 0 ] || return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    # A minimal Debian has no sudo: one line on what to do, not sudo's "command not found".
    if ! command -v sudo >/dev/null; then
      echo "scripts/$(basename "$0") needs to install ${needed[*]}: run it as root, or install" \
        "sudo (as root: apt-get install sudo) and run it again." >&2
      exit 1
    fi
    sudo="sudo"
  fi
  echo "Installing for $1, from Debian's packages: ${needed[*]}" >&2
  # Waits for another apt or dpkg run to finish instead of failing on its lock.
  local apt=($sudo apt-get -o DPkg::Lock::Timeout=600)
  "${apt[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -qq "${@:2}" "${needed[@]}"
  needed=()
}
