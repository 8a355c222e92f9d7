==> skola.elv <==
7A//ABCDEFGH
GRP1// WX 
