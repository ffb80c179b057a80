# How the scripts read their command lines, all alike; sourced by them.
#   answer_command_line "<arguments as the usage shows them>" <fewest> <most> "$@"
# "-h" or "--help" alone prints the script's usage and ends it with status 0.
# An option (an argument that begins with "-"), or fewer or more arguments
# than the script takes, prints the usage on the error output and ends it
# with status 2, before it does anything.
answer_command_line() {
  local arguments=$1 fewest=$2 most=$3
  shift 3
  local script
  script="scripts/$(basename "$0")"
  local usage="usage: $script${arguments:+ $arguments}
       $script -h | --help"
  if [ $# = 1 ] && [[ "$1" == -h || "$1" == --help ]]; then
    echo "$usage"
    exit 0
  fi
  local fits=1 argument
  if [ $# -lt "$fewest" ] || [ $# -gt "$most" ]; then fits=0; fi
  for argument in "$@"; do
    if [[ "$argument" == -* ]]; then fits=0; fi
  done
  if [ "$fits" = 0 ]; then
    echo "$usage" >&2
    exit 2
  fi
}
