#!/usr/bin/env bash
# The completion files offer the programs' options, and for a file only structure files and folders.
#   completion.sh RUNNER SOURCE_DIR
set -euo pipefail
runner=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/folder"
touch "$work/a.stw" "$work/b.txt"
cd "$work"
complete() { :; }
compopt() { :; }

# offered PROGRAM_FUNCTION WORD...: what completing the last word offers, one a line.
offered() {
    local function=$1
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    "$function"
    printf '%s\n' "${COMPREPLY[@]}" | sort
}

source "$source_dir/packaging/bash-completion/strandwise-run"
source "$source_dir/packaging/bash-completion/strandwise"
[ "$(offered _strandwise_run strandwise-run --q)" = "--quiet" ] || { echo "--q does not give --quiet"; exit 1; }
[ "$(offered _strandwise_run strandwise-run --check)" = "--check-linewise" ] || { echo "--check"; exit 1; }
[ "$(offered _strandwise_run strandwise-run "")" = "$(printf 'a.stw\nfolder')" ] ||
    { echo "a file completes to: $(offered _strandwise_run strandwise-run "")"; exit 1; }
[ -z "$(offered _strandwise_run strandwise-run --set "")" ] || { echo "--set's value is offered files"; exit 1; }
[ "$(offered _strandwise strandwise --run)" = "--run-and-quit" ] || { echo "--run"; exit 1; }

# Every option the runner's help names is offered.
help=$("$runner" --help)
for option in $(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
    grep -qx -- "$option" <<<"$(offered _strandwise_run strandwise-run --)" || { echo "$option is not offered"; exit 1; }
done
echo "completion: ok"
