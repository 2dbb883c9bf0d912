# A private CUPS server with one PDF queue for the tests, sourced by scripts/test.
#
#   ris_cups_start DIR  starts Debian's cupsd with its own ServerRoot, spool and logs under DIR,
#                       listening on the socket DIR/cups.sock only (no network port, no
#                       browsing), adds the queue RIS-PDF (printer-driver-cups-pdf), makes it the
#                       default destination, adds a second PDF queue that writes to a folder of
#                       its own, two more that cannot print (one stopped, one refusing jobs) and
#                       exports
#                         CUPS_SERVER              the socket, for every CUPS client of the run
#                         RIS_CUPS_QUEUE           RIS-PDF
#                         RIS_CUPS_OTHER_QUEUE     RIS-PDF-OTHER
#                         RIS_CUPS_STOPPED_QUEUE   RIS-PDF-STOPPED
#                         RIS_CUPS_REFUSING_QUEUE  RIS-PDF-REFUSING
#                         RIS_CUPS_PDF_DIR         where the queues but RIS-PDF-OTHER write each
#                                                  job as "<title>-job_<id>.pdf"
#                         RIS_CUPS_OTHER_PDF_DIR   where RIS-PDF-OTHER writes its jobs
#                       Returns non-zero after printing the reason and the log's tail; nothing
#                       is exported then.
#   ris_cups_stop       stops the server started by ris_cups_start; DIR stays for inspection and
#                       is replaced by the next start.
#   ris_cups_none DIR   points CUPS_SERVER at a socket that does not exist, so the run sees no
#                       queue at all, whatever the machine has.
#
# The PDF backend runs as root and reads its settings from /etc/cups only, so the server runs in
# a mount namespace of its own in which DIR/backend-etc stands at /etc/cups: the machine's
# /etc/cups is neither read nor written. That needs root (as in CI); otherwise the start fails
# and the tests that need a queue say they were skipped.
# Works under `set -euo pipefail`: every step checks its own result.

RIS_CUPS_QUEUE_NAME="RIS-PDF"

_ris_cups_fail() {
    echo "CUPS test server: $1" >&2
    if [ -n "${_RIS_CUPS_LOG:-}" ] && [ -f "$_RIS_CUPS_LOG" ]; then
        echo "---- last lines of $_RIS_CUPS_LOG ----" >&2
        tail -n 25 "$_RIS_CUPS_LOG" >&2 || true
        echo "----" >&2
    fi
    return 1
}

# Stops a server left running by a run that was killed before it could stop it.
_ris_cups_stop_stale() {
    local pidfile="$1/cupsd.pid" pid
    [ -f "$pidfile" ] || return 0
    pid="$(cat "$pidfile" 2>/dev/null || true)"
    if [ -n "$pid" ] && grep -q cupsd "/proc/$pid/comm" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        local i
        for i in 1 2 3 4 5 6 7 8 9 10; do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null || true
    fi
    rm -f "$pidfile"
}

ris_cups_none() {
    local dir="${1:?ris_cups_none needs a folder}"
    mkdir -p "$dir" && dir="$(cd "$dir" && pwd)"
    export CUPS_SERVER="$dir/no-cups.sock"
    unset RIS_CUPS_QUEUE RIS_CUPS_OTHER_QUEUE RIS_CUPS_STOPPED_QUEUE RIS_CUPS_REFUSING_QUEUE \
        RIS_CUPS_PDF_DIR RIS_CUPS_OTHER_PDF_DIR
    echo "CUPS: no queue for this run (CUPS_SERVER=$CUPS_SERVER)"
}

ris_cups_start() {
    local dir="${1:?ris_cups_start needs a folder}"
    _RIS_CUPS_LOG=""
    [ -x /usr/sbin/cupsd ] || { _ris_cups_fail "no cupsd (package cups)"; return 1; }
    [ -f /usr/lib/cups/backend/cups-pdf ] ||
        { _ris_cups_fail "no PDF backend (package printer-driver-cups-pdf)"; return 1; }
    [ "$(id -u)" -eq 0 ] || { _ris_cups_fail "the PDF backend needs a server run as root"; return 1; }
    command -v unshare >/dev/null || { _ris_cups_fail "no unshare (package util-linux)"; return 1; }

    mkdir -p "$dir" || { _ris_cups_fail "cannot create $dir"; return 1; }
    dir="$(cd "$dir" && pwd)"
    _ris_cups_stop_stale "$dir"
    rm -rf "$dir/etc" "$dir/backend-etc" "$dir/spool" "$dir/tmp" "$dir/cache" "$dir/state" \
        "$dir/log" "$dir/pdf" "$dir/pdf-other" "$dir/cups.sock" ||
        { _ris_cups_fail "cannot remove the old server in $dir"; return 1; }

    # A socket path is limited to 107 bytes; a deep build folder gets one under /tmp.
    local sock="$dir/cups.sock"
    _RIS_CUPS_SOCKDIR=""
    if [ "${#sock}" -gt 100 ]; then
        _RIS_CUPS_SOCKDIR="$(mktemp -d /tmp/ris-cups.XXXXXX)" ||
            { _ris_cups_fail "no folder for the socket"; return 1; }
        sock="$_RIS_CUPS_SOCKDIR/cups.sock"
    fi

    mkdir -p "$dir/etc/ppd" "$dir/backend-etc" "$dir/spool" "$dir/tmp" "$dir/cache" \
        "$dir/state" "$dir/log" "$dir/pdf" "$dir/pdf-other" ||
        { _ris_cups_fail "cannot lay out $dir"; return 1; }
    # The filters run as lp: they read the spool and write temporary files.
    chmod 755 "$dir" "$dir/pdf" "$dir/pdf-other"
    chown root:lp "$dir/spool" "$dir/tmp" "$dir/cache" "$dir/state" &&
        chmod 1770 "$dir/spool" "$dir/tmp" ||
        { _ris_cups_fail "cannot hand the spool of $dir to lp"; return 1; }

    cat >"$dir/etc/cups-files.conf" <<EOF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
User lp
Group lp
SystemGroup root
FileDevice No
Printcap $dir/state/printcap
EOF
    # One socket, no port, no browsing, no authentication: only this run's processes reach it.
    cat >"$dir/etc/cupsd.conf" <<EOF
Listen $sock
Browsing No
BrowseLocalProtocols none
WebInterface No
LogLevel warn
MaxLogSize 0
DefaultAuthType None
PreserveJobHistory No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
    # Each job lands in DIR/pdf as "<title>-job_<id>.pdf", readable by the test that sent it.
    cat >"$dir/backend-etc/cups-pdf.conf" <<EOF
Out $dir/pdf
AnonDirName $dir/pdf
Spool $dir/tmp
Label 1
Grp root
UserUMask 0022
EOF
    # The backend reads cups-pdf-NAME.conf for the device cups-pdf:/NAME.
    sed "s|^Out .*|Out $dir/pdf-other|; s|^AnonDirName .*|AnonDirName $dir/pdf-other|" \
        "$dir/backend-etc/cups-pdf.conf" >"$dir/backend-etc/cups-pdf-other.conf" ||
        { _ris_cups_fail "cannot write the second queue's settings"; return 1; }

    _RIS_CUPS_LOG="$dir/log/cupsd.out"
    unshare --mount --propagation private /bin/sh -c \
        'mount --bind "$1" /etc/cups && exec /usr/sbin/cupsd -f -c "$2/cupsd.conf" -s "$2/cups-files.conf"' \
        _ "$dir/backend-etc" "$dir/etc" >"$_RIS_CUPS_LOG" 2>&1 </dev/null &
    local pid=$!
    echo "$pid" >"$dir/cupsd.pid"

    local i
    for i in $(seq 1 100); do
        [ -S "$sock" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    if [ ! -S "$sock" ]; then
        [ -s "$dir/log/error_log" ] && _RIS_CUPS_LOG="$dir/log/error_log"
        _ris_cups_fail "the server did not start (its folder $dir)"
        _ris_cups_stop_stale "$dir"
        [ -z "$_RIS_CUPS_SOCKDIR" ] || rm -rf "$_RIS_CUPS_SOCKDIR"
        return 1
    fi
    RIS_CUPS_DIR="$dir"

    _RIS_CUPS_LOG="$dir/log/lpadmin.out"
    local queue device
    for queue in "$RIS_CUPS_QUEUE_NAME" "$RIS_CUPS_QUEUE_NAME-OTHER" "$RIS_CUPS_QUEUE_NAME-STOPPED" \
        "$RIS_CUPS_QUEUE_NAME-REFUSING"; do
        device=cups-pdf:/
        [ "$queue" != "$RIS_CUPS_QUEUE_NAME-OTHER" ] || device=cups-pdf:/other
        # pdftocairo turns the program's PDF into PostScript with its text still readable
        # (pdftotext) in the PDF that comes out; the other renderers lose the characters.
        if ! CUPS_SERVER="$sock" /usr/sbin/lpadmin -p "$queue" -v "$device" \
                -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
                -o pdftops-renderer-default=pdftocairo -E >>"$_RIS_CUPS_LOG" 2>&1; then
            _ris_cups_fail "cannot add the queue $queue"
            ris_cups_stop
            return 1
        fi
    done
    if ! CUPS_SERVER="$sock" /usr/sbin/lpadmin -d "$RIS_CUPS_QUEUE_NAME" >>"$_RIS_CUPS_LOG" 2>&1 ||
        ! CUPS_SERVER="$sock" /usr/sbin/cupsdisable -r "stopped for the tests" \
            "$RIS_CUPS_QUEUE_NAME-STOPPED" >>"$_RIS_CUPS_LOG" 2>&1 ||
        ! CUPS_SERVER="$sock" /usr/sbin/cupsreject -r "refusing for the tests" \
            "$RIS_CUPS_QUEUE_NAME-REFUSING" >>"$_RIS_CUPS_LOG" 2>&1; then
        _ris_cups_fail "cannot set up the queues"
        ris_cups_stop
        return 1
    fi

    export CUPS_SERVER="$sock"
    export RIS_CUPS_QUEUE="$RIS_CUPS_QUEUE_NAME"
    export RIS_CUPS_OTHER_QUEUE="$RIS_CUPS_QUEUE_NAME-OTHER"
    export RIS_CUPS_STOPPED_QUEUE="$RIS_CUPS_QUEUE_NAME-STOPPED"
    export RIS_CUPS_REFUSING_QUEUE="$RIS_CUPS_QUEUE_NAME-REFUSING"
    export RIS_CUPS_PDF_DIR="$dir/pdf"
    export RIS_CUPS_OTHER_PDF_DIR="$dir/pdf-other"
    echo "CUPS test server on $sock, queue $RIS_CUPS_QUEUE_NAME writing to $dir/pdf"
}

ris_cups_stop() {
    [ -n "${RIS_CUPS_DIR:-}" ] || return 0
    _ris_cups_stop_stale "$RIS_CUPS_DIR"
    RIS_CUPS_DIR=""
    if [ -n "${_RIS_CUPS_SOCKDIR:-}" ]; then
        rm -rf "$_RIS_CUPS_SOCKDIR"
        _RIS_CUPS_SOCKDIR=""
    fi
    return 0
}
