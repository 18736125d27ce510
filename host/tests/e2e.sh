#!/bin/bash
# End-to-end cases for the real host executable. Run inside with-session.sh --keyring --display.
#
#   e2e.sh CASE HOST PAGE
#
# PAGE is "fixture" for the stand-in page of tests/fixture or "page" for the built page; it
# decides which business name the window must show.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/main-window.sh"

case_name=$1
host=$2
page=$3
unset G_MESSAGES_DEBUG

case "$page" in
  fixture) business="Fixture Kulfi — ₹ Corner" ;;
  page) business="Matka Kulfi House" ;;
  *) echo "unknown page kind $page"; exit 2 ;;
esac

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The text of the page's root once the start-up has drawn something final.
root_text_probe='const root = document.getElementById("root");
const text = root ? root.innerText : "";
return text.includes("Demo dataset failed to load: ") || text.includes(BUSINESS) ? text : "";'

# A JavaScript expression for a text, whatever characters it holds.
js_string() {
  printf 'new TextDecoder().decode(Uint8Array.from(atob("%s"), (c) => c.charCodeAt(0)))' \
    "$(printf '%s' "$1" | base64 -w0)"
}

probe() {
  "$host" "$@" 2>"$scratch/stderr"
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

case "$case_name" in
  page)
    text=$(probe --probe "const BUSINESS = $(js_string "$business"); $root_text_probe")
    [[ "$text" == *"$business"* ]] || fail "the window shows \"$text\" instead of the business \"$business\""
    [[ "$text" != *"failed to load"* ]] || fail "the dataset did not load: $text"
    ;;

  fonts)
    # The shell is first drawn in the page's own faces: none of them is still on its way.
    status=$(probe --probe "const BUSINESS = $(js_string "$business");
      const root = document.getElementById('root');
      return root && root.innerText.includes(BUSINESS) ? document.fonts.status : '';")
    [[ "$status" == loaded ]] || fail "the shell was drawn while its fonts were still $status"
    ;;

  failure)
    text=$(probe --demo nope --probe "const BUSINESS = null; $root_text_probe")
    prefix="Demo dataset failed to load: "
    [[ "$text" == "$prefix"?* ]] || fail "?demo=nope shows \"$text\", not the failure line with a message"
    [[ "$text" != *$'\n'* ]] || fail "the failure is more than one line: \"$text\""
    ;;

  restart)
    first=$(probe --probe 'localStorage.setItem("ondaro.e2e", "kept across runs"); return "stored";')
    [[ "$first" == stored ]] || fail "the first run could not write local storage: $first $(cat "$scratch/stderr")"
    second=$(probe --probe 'return JSON.stringify(localStorage.getItem("ondaro.e2e"));')
    [[ "$second" == '"kept across runs"' ]] || fail "local storage after a restart holds $second"
    ;;

  channel)
    # The secret goes in through the command line and never comes back out: the page compares.
    summary=$(probe --probe "
      const secret = $(js_string "$ONDARO_TEST_SECRET");
      const host = window.ondaroHost;
      const outcome = async (call) => { try { return { ok: await call() }; } catch (error) { return { error }; } };
      const before = await outcome(() => host.invoke('secure_get'));
      const set = await outcome(() => host.invoke('secure_set', { value: secret }));
      const got = await host.invoke('secure_get', {});
      const replaced = await outcome(() => host.invoke('secure_set', { value: secret + '!' }));
      const gotAgain = await host.invoke('secure_get');
      const missing = await outcome(() => host.invoke('secure_set', {}));
      const notText = await outcome(() => host.invoke('secure_set', { value: 7 }));
      const unknown = await outcome(() => host.invoke('secure_list'));
      const removed = await outcome(() => host.invoke('secure_remove'));
      const removedAgain = await outcome(() => host.invoke('secure_remove'));
      const after = await outcome(() => host.invoke('secure_get'));
      return JSON.stringify({ before, set, same: got === secret, replaced, sameAgain: gotAgain === secret + '!',
        missing, notText, unknown, removed, removedAgain, after });")
    expected='{"before":{"ok":null},"set":{"ok":null},"same":true,"replaced":{"ok":null},"sameAgain":true,'
    expected+='"missing":{"error":"invalid argument `value` for command `secure_set`: it is missing"},'
    expected+='"notText":{"error":"invalid argument `value` for command `secure_set`: expected text, got number"},'
    expected+='"unknown":{"error":"unknown command `secure_list`"},"removed":{"ok":null},"removedAgain":{"ok":null},'
    expected+='"after":{"ok":null}}'
    [[ "$summary" == "$expected" ]] || fail "the command channel answered $summary $(cat "$scratch/stderr")"
    ;;

  kept)
    # A business kept through the real channel, in a data folder of its own, and the next
    # start on it: the window opens where it was left.
    data="$scratch/kept businesses"
    made=$(probe --data-dir "$data" --probe "
      const host = window.ondaroHost;
      const { id } = await host.invoke('keep_create', { name: 'Kept Kulfi', city: 'Pune', snapshot: btoa('{\"s\":0}') });
      await host.invoke('keep_open', { id });
      const entry = JSON.stringify({ action: { type: 'ADD_NOTE' }, at: 1 });
      const { count } = await host.invoke('keep_append', { id, entries: [entry, entry] });
      const hostile = await host.invoke('keep_open', { id: '../' + id }).then(() => 'opened', (error) => error);
      return JSON.stringify({ id, count, hostile, search: location.search });")
    id=$(sed -n 's/.*"id":"\([0-9a-f]*\)".*/\1/p' <<<"$made")
    expected="{\"id\":\"$id\",\"count\":2,\"hostile\":\"invalid argument \`id\` for command \`keep_open\`: not a business id\",\"search\":\"\"}"
    [[ -n "$id" && "$made" == "$expected" ]] || fail "keeping a business answered $made $(cat "$scratch/stderr")"
    [[ -f "$data/$id.ondaro" ]] || fail "no file $id.ondaro in the data folder: $(ls -a "$data")"
    again=$(probe --data-dir "$data" --probe "
      const opened = await window.ondaroHost.invoke('keep_open', { id: new URLSearchParams(location.search).get('business') });
      const snapshot = await (await fetch(opened.snapshotAt)).text();
      const again = await fetch(opened.snapshotAt).then((response) => response.status, (error) => 'refused');
      return JSON.stringify({ search: location.search, count: opened.count, journal: opened.journal.length, snapshot, again });")
    [[ "$again" == "{\"search\":\"?business=$id\",\"count\":2,\"journal\":2,\"snapshot\":\"{\\\"s\\\":0}\",\"again\":\"refused\"}" ]] ||
      fail "the next start did not open the business last open: $again $(cat "$scratch/stderr")"
    sample=$(probe --data-dir "$data" --demo tiffin --probe "return location.search;")
    [[ "$sample" == "?demo=tiffin" ]] || fail "--demo did not win over the business last open: $sample"
    ;;

  sync)
    # The sync commands through the real channel, the real network and the real keyring: a
    # join with nowhere to connect to fails later with the network's reason, the address rule
    # refuses at once, and a business with no connection says so.
    data="$scratch/kept businesses"
    answered=$(probe --data-dir "$data" --probe "
      const host = window.ondaroHost;
      const outcome = (call) => call.then((ok) => ({ ok }), (error) => ({ error }));
      const nowhere = await outcome(host.invoke('sync_join', { address: 'ws://127.0.0.1:1', code: 'K7QF-2MXP-9D4A' }));
      const lan = await outcome(host.invoke('sync_join', { address: 'ws://192.168.1.5:8080', code: 'K7QF-2MXP-9D4A' }));
      const { id } = await host.invoke('keep_create', { name: 'Kept Kulfi', city: 'Pune', snapshot: btoa('{}') });
      const opened = await host.invoke('keep_open', { id });
      const next = await outcome(host.invoke('sync_next', { id }));
      const joined = nowhere.error.startsWith('the business could not be joined: ') && nowhere.error.length > 34;
      return JSON.stringify({ joined, lan, sync: 'sync' in opened, next });")
    expected='{"joined":true,"lan":{"error":"invalid argument `address` for command `sync_join`: the server address '
    expected+='`ws://192.168.1.5:8080` is not on this machine: a server elsewhere is reached over wss://, which is encrypted"},'
    expected+='"sync":false,"next":{"error":"the business is not connected to a sync server"}}'
    [[ "$answered" == "$expected" ]] || fail "the sync commands answered $answered $(cat "$scratch/stderr")"
    ;;

  papers)
    # Papers through the real channel, printer and launcher: a bill printed from the window
    # and the books saved into a documents folder that is not there yet, two bills at once,
    # and each shown by the desktop's default application, here a viewer that notes what it
    # was given; with no application set for them, the failure says so.
    documents="$scratch/Papers/Documents"
    mkdir -p "$scratch/apps/applications" "$scratch/config" "$scratch/bare/applications"
    ln -s /usr/share/mime "$scratch/bare/mime"
    printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s/opened"\n' "$scratch" >"$scratch/viewer"
    chmod +x "$scratch/viewer"
    printf '[Desktop Entry]\nType=Application\nName=Viewer\nExec=%s %%u\nMimeType=application/pdf;inode/directory;\n' \
      "$scratch/viewer" >"$scratch/apps/applications/ondaro-viewer.desktop"
    printf '[Default Applications]\napplication/pdf=ondaro-viewer.desktop\ninode/directory=ondaro-viewer.desktop\n' \
      >"$scratch/config/mimeapps.list"
    papers_probe="const BUSINESS = $(js_string "$business");
      if (!document.body.innerText.includes(BUSINESS)) return '';
      const host = window.ondaroHost;
      const outcome = (call) => call.then((ok) => ({ ok }), (error) => ({ error }));
      const billArgs = { business: 'Matka Kulfi House', code: 'MKH·04', billRef: 'MKH/2026-27/041' };
      const [bill, second] = await Promise.all([outcome(host.invoke('paper_bill', billArgs)),
                                                outcome(host.invoke('paper_bill', billArgs))]);
      const table = '\\uFEFF\"Amount (₹)\"\\r\\n7200.00\\r\\n';
      const books = await outcome(host.invoke('paper_books', { business: 'Matka Kulfi House', from: '2027-01-01',
        to: '2027-01-31', orders: table, payments: table, expenses: table }));
      const shown = [bill, books].map((paper) => paper.ok && outcome(host.invoke('paper_open', { paper: paper.ok.paper })));
      const unknown = await outcome(host.invoke('paper_open', { paper: 'ffffffffffffffffffffffffffffffff' }));
      return JSON.stringify({ bill, second, books, shown: await Promise.all(shown), unknown });"
    answered=$(XDG_DOCUMENTS_DIR="$documents" XDG_DATA_HOME="$scratch/apps" XDG_CONFIG_HOME="$scratch/config" \
      probe --probe "$papers_probe")
    paper() { sed -n "s/.*\"$1\":{\"ok\":{[^}]*\"paper\":\"\([0-9a-f]*\)\".*/\1/p" <<<"$answered"; }
    expected="{\"bill\":{\"ok\":{\"file\":\"Matka Kulfi House — MKH·04 — MKH-2026-27-041.pdf\",\"folder\":\"Documents\",\"paper\":\"$(paper bill)\"}},"
    expected+='"second":{"error":"a bill is being written already"},'
    expected+="\"books\":{\"ok\":{\"files\":[\"Matka Kulfi House — books 2027-01-01 to 2027-01-31 — orders.csv\","
    expected+="\"Matka Kulfi House — books 2027-01-01 to 2027-01-31 — payments.csv\","
    expected+="\"Matka Kulfi House — books 2027-01-01 to 2027-01-31 — expenses.csv\"],\"folder\":\"Documents\",\"paper\":\"$(paper books)\"}},"
    expected+='"shown":[{"ok":null},{"ok":null}],'
    expected+='"unknown":{"error":"invalid argument `paper` for command `paper_open`: no paper of that id was saved since Ondaro started"}}'
    [[ -n "$(paper bill)" && "$answered" == "$expected" ]] || fail "the paper commands answered $answered $(cat "$scratch/stderr")"
    pdf="$documents/Matka Kulfi House — MKH·04 — MKH-2026-27-041.pdf"
    # Letters as they are shown (the page's header is in capitals, "fi" may be one glyph).
    text=$(pdftotext -enc UTF-8 "$pdf" - 2>&1 | sed 's/ﬁ/fi/g')
    [[ "${text,,}" == *"${business,,}"* ]] || fail "the printed bill does not hold the page's text \"$business\": $text"
    [[ "$(ls -A "$documents" | wc -l)" == 4 ]] || fail "the documents folder holds: $(ls -A "$documents")"
    [[ "$(stat -c %a "$scratch/Papers")" == 700 ]] || fail "the documents folder's parent was made $(stat -c %a "$scratch/Papers")"
    for _ in $(seq 50); do [[ "$(wc -l <"$scratch/opened" 2>/dev/null)" == 2 ]] && break; sleep 0.1; done
    # GIO hands a local file to an application by its path.
    [[ "$(sort "$scratch/opened" 2>/dev/null)" == "$(printf '%s\n' "$pdf" "$documents" | sort)" ]] ||
      fail "the viewer was given $(cat "$scratch/opened" 2>/dev/null), not the bill and the folder"
    # No application at all: the mime database alone, no desktop files.
    nothing=$(XDG_DOCUMENTS_DIR="$documents" XDG_DATA_HOME="$scratch/bare" XDG_DATA_DIRS="$scratch/bare" \
      XDG_CONFIG_HOME="$scratch/bare" XDG_CONFIG_DIRS="$scratch/bare" probe --probe "
      const host = window.ondaroHost;
      const { paper } = await host.invoke('paper_bill', { business: 'Matka Kulfi House', code: 'MKH·04', billRef: '' });
      return await host.invoke('paper_open', { paper }).then(() => 'opened', (error) => error);")
    [[ "$nothing" == "No application is set to open PDF files." ]] || fail "with no viewer, paper_open answered $nothing $(cat "$scratch/stderr")"
    ;;

  policy)
    report=$(probe --probe '
      const violated = [];
      document.addEventListener("securitypolicyviolation", (event) => violated.push(event.violatedDirective));
      let evalRan = false;
      try { evalRan = eval("true"); } catch {}
      const inline = document.createElement("script");
      inline.textContent = "window.inlineRan = true";
      document.head.append(inline);
      const foreign = await fetch("http://127.0.0.1:9/").then(() => "reached", () => "refused");
      await new Promise((resume) => setTimeout(resume, 200));
      const wasm = await WebAssembly.instantiate(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0])).then(() => "compiled", (e) => "refused: " + e.message);
      return JSON.stringify({ evalRan, inlineRan: window.inlineRan === true, foreign, wasm,
        violated: [...new Set(violated)].sort(), host: typeof window.ondaroHost });')
    expected='{"evalRan":false,"inlineRan":false,"foreign":"refused","wasm":"compiled",'
    expected+='"violated":["connect-src","script-src","script-src-elem"],"host":"object"}'
    [[ "$report" == "$expected" ]] || fail "the page's policy gave $report, expected $expected"
    if [[ "$page" == fixture ]]; then
      fixture=$(probe --probe 'return document.body.dataset.evalBlocked && JSON.stringify({ wasm: document.body.dataset.wasm, inline: document.body.dataset.inlineScript || null });')
      [[ "$fixture" == '{"wasm":"42","inline":null}' ]] || fail "the fixture page reports $fixture"
    fi
    ;;

  window)
    "$host" >"$scratch/stdout" 2>"$scratch/stderr" &
    pid=$!
    main_window=""
    for _ in $(seq 150); do
      main_window=$(main_window_id)
      [[ -n "$main_window" ]] && break
      sleep 0.1
    done
    if [[ -z "$main_window" ]]; then
      fail "no window titled Ondaro appeared: $(cat "$scratch/stderr")"
    else
      geometry=$(xwininfo -id "$main_window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
      [[ "$geometry" == 1280x860 ]] || fail "the window opened at $geometry, not 1280x860"
      xprop -id "$main_window" WM_NORMAL_HINTS | grep -q 'minimum size: 380 by 600' ||
        fail "the window's minimum size is not 380 × 600: $(xprop -id "$main_window" WM_NORMAL_HINTS)"
    fi
    kill -TERM "$pid"
    wait "$pid"
    status=$?
    [[ $status == 0 ]] || fail "the host ended with status $status on SIGTERM"
    [[ ! -s "$scratch/stdout" && ! -s "$scratch/stderr" ]] ||
      fail "the release program printed: $(cat "$scratch/stdout" "$scratch/stderr")"
    ;;

  crash)
    "$host" >"$scratch/stdout" 2>"$scratch/stderr" &
    pid=$!
    descendants() {
      local child
      for child in $(pgrep -P "$1"); do echo "$child"; descendants "$child"; done
    }
    web=""
    for _ in $(seq 150); do
      for child in $(descendants "$pid"); do
        [[ "$(cat "/proc/$child/comm" 2>/dev/null)" == WebKitWebProces ]] && web=$child
      done
      [[ -n "$web" ]] && break
      sleep 0.1
    done
    if [[ -z "$web" ]]; then
      fail "no web process started under the host"
      kill -TERM "$pid"
    else
      sleep 1
      kill -KILL "$web"
    fi
    wait "$pid"
    status=$?
    [[ $status != 0 ]] || fail "the host ended with status 0 after its web view died"
    grep -q '^Ondaro: running the application failed: ' "$scratch/stderr" ||
      fail "no fatal error after the web view died: $(cat "$scratch/stderr")"
    ;;

  nodisplay)
    env -u DISPLAY -u WAYLAND_DISPLAY "$host" >"$scratch/stdout" 2>"$scratch/stderr"
    status=$?
    [[ $status != 0 ]] || fail "the host ended with status 0 without a display"
    grep -q '^Ondaro: running the application failed: ' "$scratch/stderr" ||
      fail "no fatal error without a display: $(cat "$scratch/stderr")"
    ;;

  *)
    echo "unknown case $case_name"
    exit 2
    ;;
esac

exit $((failures > 0))
