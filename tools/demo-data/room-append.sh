# Helpers for a script that adds its own things to a room another script
# made (sourced after lib.sh). Each part of a shared file starts with its
# own marker line "; ---- ..."; running a script again replaces only its
# own part, whatever other scripts added before or after it.

# part_readd FILE MARK: drops the lines of FILE from MARK up to the next
# marker line (or the end), then starts the part again at the end of FILE
part_readd() {
    awk -v m="$2" '$0 == m { skip = 1; next } skip && /^; ---- / { skip = 0 } !skip' "$1" > "$1.part"
    # no blank lines left dangling at the end
    sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' "$1.part" > "$1"
    rm -f "$1.part"
    printf '\n%s\n' "$2" >> "$1"
}

# list_readd FILE LINE...: FILE without the lines whose first word is that
# of a LINE, then the LINEs (an images' or a sounds' list)
list_readd() {
    local file=$1
    shift
    printf '%s\n' "$@" > "$file.new"
    awk 'NR == FNR { k[$1] = 1; next } !($1 in k)' "$file.new" "$file" > "$file.part"
    cat "$file.part" "$file.new" > "$file"
    rm -f "$file.part" "$file.new"
}

# text_readd FILE < LINES: FILE without the keys of LINES, then LINES (a
# text file of KEY "text" lines)
text_readd() {
    touch "$1"
    cat > "$1.new"
    awk 'NR == FNR { k[$1] = 1; next } !($1 in k)' "$1.new" "$1" > "$1.part"
    cat "$1.part" "$1.new" > "$1"
    rm -f "$1.part" "$1.new"
}

# room_listed LIST AFTER NAME...: the rooms NAME join the investigation's
# room list right after AFTER, once
room_listed() {
    local list=$1 after=$2
    shift 2
    local name
    for name in "$@"; do
        if ! grep -qx "$name" "$list"; then
            awk -v a="$after" -v n="$name" '{ print } $0 == a { print n }' "$list" > "$list.new" && mv "$list.new" "$list"
        fi
        after=$name
    done
}

