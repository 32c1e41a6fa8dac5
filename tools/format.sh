#!/usr/bin/env bash
# Formats every *.h / *.cpp under src/, tests/, bench/ (and fuzz/ when it exists) with the
# repository's .clang-format.
#   tools/format.sh           rewrite the files in place
#   tools/format.sh --check   change nothing; list the files that differ and exit 1 if any do
# The formatter is clang-format (version 14 or later), or clang-format-14 when only that exists;
# set CLANG_FORMAT to use another binary.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { echo "usage: tools/format.sh [--check]" >&2; exit 2; }

check=0
case "${1:-}" in
  "") ;;
  --check) check=1 ;;
  -h | --help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  *) usage ;;
esac
[ $# -le 1 ] || usage

formatter=${CLANG_FORMAT:-}
if [ -z "$formatter" ]; then
  for candidate in clang-format clang-format-14; do
    if command -v "$candidate" >/dev/null 2>&1; then formatter=$candidate; break; fi
  done
fi
if [ -z "$formatter" ] || ! command -v "$formatter" >/dev/null 2>&1; then
  cat >&2 <<'EOF'
format: clang-format was not found (version 14 or later is needed).
  Debian/Ubuntu:  sudo apt-get install clang-format      (or clang-format-14)
  Fedora:         sudo dnf install clang-tools-extra
  macOS:          brew install clang-format
  pip:            pip install clang-format
or point CLANG_FORMAT at the binary: CLANG_FORMAT=/path/to/clang-format tools/format.sh
EOF
  exit 2
fi

dirs=()
for d in src tests bench fuzz; do [ -d "$d" ] && dirs+=("$d"); done
mapfile -d '' files < <(find "${dirs[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
if [ ${#files[@]} -eq 0 ]; then
  echo "format: no *.h or *.cpp files under ${dirs[*]}" >&2
  exit 0
fi

if [ $check -eq 0 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 "$formatter" -i --style=file
  echo "format: formatted ${#files[@]} files with $("$formatter" --version)"
  exit 0
fi

# A broken .clang-format stops here rather than marking every file as different.
if ! "$formatter" --style=file --dump-config "${files[0]}" >/dev/null; then
  echo "format: $formatter cannot read the style in .clang-format" >&2
  exit 2
fi
# --dry-run -Werror fails for a file whose formatting differs; each batch prints those names.
jobs=$(nproc 2>/dev/null || echo 4)
mapfile -t differ < <(printf '%s\0' "${files[@]}" |
  xargs -0 -n 20 -P "$jobs" sh -c \
    'for f; do "$0" --style=file --dry-run -Werror --ferror-limit=1 "$f" >/dev/null 2>&1 || echo "$f"; done' \
    "$formatter" | sort)
if [ ${#differ[@]} -ne 0 ]; then
  echo "format: ${#differ[@]} of ${#files[@]} files are not formatted (run tools/format.sh):" >&2
  printf '  %s\n' "${differ[@]}" >&2
  exit 1
fi
echo "format: all ${#files[@]} files are formatted"
