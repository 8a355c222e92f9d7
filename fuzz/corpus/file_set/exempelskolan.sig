==> exempelskolan.sig <==
ABE Anna Berglund TJÄNST: 16h40
BLI Björn Lindgren TJÄNST: 1000
CHO Cecilia Holm TJÄNST: 16h40
SLA Sofia Larsson TJÄNST: 750
RER Rebecka Eriksson TJÄNST: 16h40
EMA Eva Magnusson TJÄNST: 1000
FNY Fredrik Nyberg TJÄNST: 1000
ULJ Ulrika Ljung TJÄNST: 15h00
LPE Lars Persson TJÄNST: 1000
TGU Tomas Gustafsson TJÄNST: 1000
VAX Viktor Axelsson TJÄNST: 1000
ZAH Zara Hussein TJÄNST: 16h40
ÅST Åsa Strand TJÄNST: 16h40
ÖHL Östen Hallberg TJÄNST: 800
DSA David Sandberg TJÄNST: 1000
PNI Per Nilsson TJÄNST: 1000
GLU Gunilla Lundqvist TJÄNST: 900
HEK Henrik Ek TJÄNST: 700
IFO Ingrid Forsberg TJÄNST: 1000
JSV Johan Svensson TJÄNST: 1000
KAN Karin Andersson TJÄNST: 800
MJO Maria Johansson TJÄNST: 1000
NOL Nils Olsson TJÄNST: 800
OKA Olivia Karlsson TJÄNST: 1000
YLI Ylva Lindström TJÄNST: 16h40
LHA Linnea Hansson TJÄNST: 1000
HBJ Helena Björk, rektor
PWE Petra Westin, studie- och yrkesvägledare
KSU Kerstin Sundberg, specialpedagog
AMO Amir Mohammadi, kurator

