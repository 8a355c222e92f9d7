==> skola.elv <==
7A//
7B//abcd
