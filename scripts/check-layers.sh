#!/usr/bin/env bash
# Checks the layers of the code: each folder includes only its own headers and those of the
# folders below it, and the core includes nothing but the standard library (no Qt). The layers
# are the one line of layers.txt, which CMake links by too and the README quotes; this script
# adds only what lies outside them: app/ on top of ui/, Qt for the window, tests/ and bench/ free.
# Every folder that holds C++ sources needs a place; a folder without one fails the check.
# Usage: scripts/check-layers.sh [source root]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

line=$(grep -v '^#' layers.txt | grep '←')
[ "$(grep -v '^#' layers.txt | grep -c '←')" -eq 1 ] || { echo "LAYERS: layers.txt must hold exactly one line of layers"; exit 1; }
grep -qxF "$line" README.md || { echo "LAYERS: the README does not quote the line of layers.txt: $line"; exit 1; }

declare -A system_rule project_rule
groups=()
while read -r group; do
    groups+=("$(tr ',' ' ' <<<"$group")")
done < <(sed 's/ *← */\n/g' <<<"$line")
last=$((${#groups[@]} - 1))
below=""
for i in "${!groups[@]}"; do
    for folder in ${groups[$i]}; do
        system_rule[$folder]=std
        if [ "$i" -eq "$last" ]; then
            # The faces reach the core only through the two layers right below them (the front
            # door and the view) and the model's vocabulary of types.
            project_rule[$folder]=" ${groups[0]} ${groups[$((last - 2))]} ${groups[$((last - 1))]} $folder "
        else
            project_rule[$folder]=" $below $folder "
        fi
    done
    below="$below ${groups[$i]}"
done

# Outside the layers: the window's folder and the program on top of it may use Qt; the tests and
# the benchmarks may include anything.
system_rule[ui]=std,Qt
system_rule[app]=std,Qt
project_rule[app]="${project_rule[ui]} app "
system_rule[tests]=any
project_rule[tests]=" * "
system_rule[bench]=any
project_rule[bench]=" * "

# The C++ standard library, C++23 included.
std_headers=' algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex
concepts condition_variable coroutine deque exception execution expected filesystem flat_map
flat_set format forward_list fstream functional future generator initializer_list iomanip ios
iosfwd iostream istream iterator latch limits list locale map mdspan memory memory_resource mutex
new numbers numeric optional ostream print queue random ranges ratio regex scoped_allocator
semaphore set shared_mutex source_location span spanstream sstream stack stacktrace stdexcept
stdfloat stop_token streambuf string string_view strstream syncstream system_error thread tuple
type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector version
cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal cstdarg cstddef
cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype '
std_headers=" $(echo $std_headers) "


# Sources the repository holds or is about to (untracked but not ignored); outside git, every file
# but the build folders.
if git rev-parse --show-toplevel >/dev/null 2>&1; then
    sources=$(git ls-files --cached --others --exclude-standard -- '*.h' '*.hpp' '*.cpp' '*.cc' '*.cxx' |
              while read -r f; do [ -e "$f" ] && echo "$f"; done)
else
    sources=$(find . -path ./build -prune -o -path './.*' -prune -o \
                   -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.cxx' \) \
                   -print | sed 's|^\./||')
fi

fail=0
complain() { echo "LAYERS: $*"; fail=1; }

checked=0
while read -r file; do
    [ -n "$file" ] || continue
    folder=${file%%/*}
    if [ "$folder" = "$file" ]; then
        complain "$file: C++ source at the top of the tree, outside every layer"
        continue
    fi
    if [ -z "${system_rule[$folder]+set}" ]; then
        complain "$file: folder $folder/ is in no layer; add it to layers.txt"
        continue
    fi
    checked=$((checked + 1))
    system=${system_rule[$folder]}
    project=${project_rule[$folder]}
    while IFS=: read -r line text; do
        header=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]*)[>"].*/\1/' <<<"$text")
        top=${header%%/*}
        if [ "$top" != "$header" ] && [ -n "${system_rule[$top]+set}" ]; then
            # A project header, named from the top of the tree.
            [[ $project == *" * "* || $project == *" $top "* ]] ||
                complain "$file:$line: $folder/ may not include $header (from $top/, a layer above or beside it)"
        elif [ "$system" = any ]; then
            :
        elif [[ $text =~ \" ]]; then
            # Named relative to this file's folder: one of its own headers.
            [ -e "$(dirname "$file")/$header" ] ||
                complain "$file:$line: $header is neither in $(dirname "$file")/ nor named from the top of the tree"
        elif [[ $std_headers == *" $header "* ]] || [[ ,$system, == *,Qt,* && $header == Q* ]]; then
            :
        else
            extra=${system#std}
            complain "$file:$line: $folder/ may include only the standard library${extra//,/, } and the project, not <$header>"
        fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$file")
done <<<"$sources"

[ "$checked" -gt 0 ] || complain "no C++ sources found under $(pwd)"
[ "$fail" -eq 0 ] && echo "layers: $checked files include only what their layer may"
exit $fail
