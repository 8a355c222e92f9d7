==> skola.sig <==
ABC Anna Berg TJÄNST: 21h30
DEF Erik Fors
A TJÄNST:99999999h
