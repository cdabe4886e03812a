# Sourced by the fetch scripts: an apt configuration of the project's own, kept in a folder of
# .deps, through which source and binary packages of another Debian suite are downloaded without
# touching the machine's apt setup. The archive's address is read from the machine's apt sources.

private_apt_archive_uri() {
    local uri=""
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        uri=$(awk '/^URIs:/ { for (i = 2; i <= NF; ++i) if ($i !~ /security/) { print $i; exit } }' \
              /etc/apt/sources.list.d/debian.sources)
    fi
    if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
        uri=$(awk '$1 == "deb" { for (i = 2; i <= NF; ++i) if ($i ~ /^[a-z]+:\/\//) { if ($i !~ /security/) { print $i; exit } } }' \
              /etc/apt/sources.list)
    fi
    [ -n "$uri" ] || { echo "No Debian archive found in the apt configuration" >&2; return 1; }
    echo "$uri"
}

# private_apt_init DIR LINE...: writes DIR/sources.list from the lines, each of the form
# "TYPE SUITE" (e.g. "deb-src trixie"), and reads the package lists. Sets private_apt_opts.
private_apt_init() {
    local dir=$1
    shift
    local uri
    uri=$(private_apt_archive_uri)
    mkdir -p "$dir/lists/partial" "$dir/cache/archives/partial"
    : > "$dir/sources.list"
    local line
    for line in "$@"; do
        set -- $line
        echo "$1 [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $2 main" \
            >> "$dir/sources.list"
    done
    private_apt_opts=(-o "Dir::Etc::SourceList=$dir/sources.list"
                      -o "Dir::Etc::SourceParts=/dev/null"
                      -o "Dir::State::Lists=$dir/lists"
                      -o "Dir::State::Status=/dev/null"
                      -o "Dir::Cache=$dir/cache"
                      -o "APT::Sandbox::User=root")
    apt-get "${private_apt_opts[@]}" -q update
}
