#!/usr/bin/env bash
# Checks that every C++ file of the tree is formatted as .clang-format says
# (clang-format-14). Lists the files that are not and fails; to fix them:
#   git ls-files '*.cpp' '*.h' | xargs clang-format-14 -i
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
if ! git ls-files '*.cpp' '*.h' | xargs clang-format-14 --dry-run --Werror 2>/dev/null; then
    echo "These files are not formatted as .clang-format says:" >&2
    git ls-files '*.cpp' '*.h' | while read -r file; do
        clang-format-14 --dry-run --Werror "$file" >/dev/null 2>&1 || echo "  $file" >&2
    done
    echo "Format them with: git ls-files '*.cpp' '*.h' | xargs clang-format-14 -i" >&2
    exit 1
fi
