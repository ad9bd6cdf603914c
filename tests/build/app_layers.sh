#!/usr/bin/env bash
# Fails when areas of app/ (its folders; its own top-level files are the composition root) reach each
# other through includes, directly or through others: the areas must read top to bottom.
# Usage: app_layers.sh <app folder>
set -u
app=${1:?usage: app_layers.sh <app folder>}
cd "$app" || exit 2
# Every file first (an include by bare name is found by its name), then every include line.
{
  find . -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' \) | sed 's|^\./|file |'
  grep -rnE --include='*.cpp' --include='*.hpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' . \
    | sed 's|^\./|include |'
} | LC_ALL=C awk '
  function area(path,   parts) { return split(path, parts, "/") > 1 ? substr(path, 1, index(path, "/") - 1) : "(root)" }
  function node(name) { if (!(name in id)) { id[name] = ++n; names[n] = name } return id[name] }
  $1 == "file" {
    path = substr($0, 6); base = path; sub(/.*\//, "", base); known[path] = 1
    if (index(" " owner[base] " ", " " area(path) " ") == 0) owner[base] = owner[base] " " area(path)
    next
  }
  {
    line = substr($0, 9)
    split(line, f, ":"); from = f[1]; at = from ":" f[2]
    target = line; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
    dir = from; if (!sub(/\/[^\/]*$/, "", dir)) dir = ""
    if (target ~ /^app\//) to = area(substr(target, 5))
    else if ((dir == "" ? target : dir "/" target) in known) next
    else if (target in owner && split(owner[target], o, " ") == 1) to = o[1]
    else next
    a = node(area(from)); b = node(to)
    if (a != b && !((a, b) in edge)) edge[a, b] = at " includes \"" target "\""
  }
  END {
    # Names in order, so the report reads the same every run.
    for (i = 1; i <= n; i++) order[i] = i
    for (i = 2; i <= n; i++) for (j = i; j > 1 && names[order[j]] < names[order[j - 1]]; j--) { t = order[j]; order[j] = order[j - 1]; order[j - 1] = t }
    for (i = 1; i <= n; i++) for (j = 1; j <= n; j++) reach[i, j] = ((i, j) in edge)
    for (k = 1; k <= n; k++) for (i = 1; i <= n; i++) if (reach[i, k]) for (j = 1; j <= n; j++) if (reach[k, j]) reach[i, j] = 1
    loops = 0
    for (x = 1; x <= n; x++) {
      s = order[x]
      if (done[s] || !reach[s, s]) continue
      loops++
      members = ""
      for (y = 1; y <= n; y++) { m = order[y]; if (reach[s, m] && reach[m, s]) { done[m] = 1; members = members " " names[m] } }
      # The shortest way round from the first area back to it, through the areas of this loop only.
      delete prev; head = 1; tail = 0; queue[++tail] = s; seen_s = 0
      delete seen; seen[s] = 1
      while (head <= tail && !seen_s) {
        u = queue[head++]
        for (y = 1; y <= n; y++) {
          v = order[y]
          if (!((u, v) in edge) || !(reach[v, s])) continue
          if (v == s) { last = u; seen_s = 1; break }
          if (!(v in seen)) { seen[v] = 1; prev[v] = u; queue[++tail] = v }
        }
      }
      path = names[s]; step = last
      while (step != s) { path = names[step] " -> " path; step = prev[step] }
      printf "areas of app/ in a loop:%s\n  for one: %s -> %s\n", members, names[s], path
      for (y = 1; y <= n; y++) for (z = 1; z <= n; z++) {
        u = order[y]; v = order[z]
        if ((u, v) in edge && reach[s, u] && reach[u, s] && reach[s, v] && reach[v, s])
          printf "  %s -> %s: %s\n", names[u], names[v], edge[u, v]
      }
    }
    if (n == 0) { print "no include found"; exit 1 }
    if (loops) exit 1
    printf "%d areas of app/ include each other one way only\n", n
  }'
