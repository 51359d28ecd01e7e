#!/usr/bin/python3
"""Writes the seed files of the fuzz targets other than the base reader: one answer of
each web-service request, settings files with a mirror, template and message samples."""
import os
import shutil

ICI = os.path.dirname(os.path.abspath(__file__))
RACINE = os.path.normpath(os.path.join(ICI, '..', '..', '..'))


def ecrire(cible, nom, texte):
    os.makedirs(os.path.join(ICI, cible), exist_ok=True)
    with open(os.path.join(ICI, cible, nom), 'wb') as f:
        f.write(texte.encode('cp1252') if isinstance(texte, str) else texte)


MIROIR = ('RIVAX-KEYSTORE 1\nK\tSoftware\\Rivax\\Rivax\nV\tnbsvg\t20\nV\trepSvg\t/donnees/\n'
          'K\tSoftware\\Rivax\\IP\nV\tNbConcours\t1\nV\t1\t16;1234;10.0.0.1\n')
PLEIN = ('[Rivax]\r\nnbsvg=42\r\nrepSvg=/srv/bases/\r\ntimer=15\r\nfreqDaemons=3\r\nbrowser3=chrome\r\n'
         '[Sources]\r\nuseProxy=1\r\nproxyName=proxy.local\r\nloginTL=Jos\xe9phine\r\n'
         '[FTP]\r\nserveurFTP=ftp.exemple.fr\r\n'
         '[Watchers]\r\nnom1=Espion\r\nurl1=https://exemple.fr/\r\ntext1=gagnant\r\n'
         '[DynUrl]\r\nnom1=Google\r\nurl1=https://www.google.fr/search?q=%s\r\n'
         '[Raccourcis]\r\nraccourciF5=3\r\n[Quickbar]\r\nqb1=3;16;1234\r\n'
         '[Quickform]\r\nqfnbseries=2\r\nnom2=x\r\ntempl2=[[login.nom]]\r\n'
         '[Filtres]\r\nnom1=Mes journaliers\r\ntexte1=voiture [[x]]\r\nipsite1=2\r\n'
         '[Affichage]\r\nnbdisplayents=2\r\ncolLots=1;2;3;4;5;6;7;8;9\r\n'
         '[Environnement1]\r\nnomtab=vue 1\r\nfiltre=4\r\n[Environnement2]\r\nnomtab=vue 2\r\n'
         '[IP]\r\nNbConcours=2\r\n1=16;1234;82.66.1.2\r\n2=3;5;2001:db8::42\r\n'
         '[Alarmes]\r\nNbAlarmes=1\r\n1=1230|1|0|appeler le standard\r\n')

with open(os.path.join(RACINE, 'tests', 'fixtures', 'settings', 'default.ini'), 'rb') as f:
    DEFAUT = f.read()
ecrire('config_ini', 'defaut.ini', DEFAUT)
ecrire('config_ini', 'plein.ini', PLEIN)
ecrire('config_ini', 'plein-miroir.ini', PLEIN + '\n--miroir--\n' + MIROIR)
ecrire('config_ini', 'miroir-seul.ini', '\n--miroir--\n' + MIROIR)
ecrire('miroir', 'miroir.keys', MIROIR)
ecrire('miroir', 'echappements.keys', 'RIVAX-KEYSTORE 1\nK\ta\\\\b\nV\tn\\tom\tv\\naleur\n')

ecrire('texte', 'html.txt', '<p>Un <b>v\xe9lo</b>&nbsp;&amp; des &eacute;toiles&#233;</p><br/>  fin ')
ecrire('texte', 'blancs.txt', '  \t\x0bCaf\xe9\x0c   Gourmand\r\n -12345678901234567890 ')
ecrire('template', 'champs.txt', '[[login.nom]] [[login.nom:2:3]] <|login.pointure|> [[concours.rep2]] '
       '[[concours.dlp]] [[date]] [[login.age]]\n--\nmarie\nDupont\n01/02/1980\npointure\n38\nSite\nhttp://x\n(1) a (2) b')
ecrire('periodique', 'defaut.txt', b'\0' * 16 + b'7|7|1|0')
ecrire('periodique', 'derniere.txt', b'\x80\x51\x01\0\0\0\0\0\x80\x51\x01\x69\0\0\0\0' + b'3|14|0|1773100800')
for i, t in enumerate(['(1) oui (2) non (3) peut-\xeatre', '1- bleu 2- rouge', 'R1> a R2> b Estimation> 12',
                       'r1= x r2= y', 'Question 1) un 2) deux', '1/ a 2/ b 3= c']):
    ecrire('reponses', 'r%d.txt' % i, t)

C = ('<ID>1001</ID><COMM></COMM><RIVAXID>501</RIVAXID><SITE>Jeux &amp; Cadeaux</SITE><URL>http://jeux.example/c1</URL>'
     '<URLLEAD></URLLEAD><TYPE>1</TYPE><SUPPORT>1</SUPPORT><PART>1</PART><RATING>4</RATING><REGL>http://r</REGL>'
     '<LOT>Un v\xe9lo</LOT><NBREP>2</NBREP><NEWPRINC></NEWPRINC><NEWREP>bleu , rouge</NEWREP><APPROX>0</APPROX>'
     '<QS>0</QS><DEBUT>2026/12/1</DEBUT><FIN>2027/1/20</FIN>\n')
for nom, t in [('login', '<reponse>\n<LOGIN>2</LOGIN>\n<ID>77</ID>\n</reponse>\n'),
               ('listnew', '<reponse>\n' + C + '</reponse>\n'),
               ('nbnew', '<reponse><NBNEW>3</NBNEW></reponse>\n'),
               ('listcomm', '<liste><id>1001</id><id>1002</id></liste>\n'),
               ('comm', '<USR>alice</USR><DTH>12/12/2026 10:15</DTH><TXT>Gagn\xe9 !\nMerci</TXT>\n'),
               ('listsites', '<sites>\n<S><ID>000012</ID><N>Jeux</N><IP>1</IP><CM>1</CM></S>\n</sites>\n'),
               ('whatismyip', '<html><body>IP proxy : 1.2.3.4<br>IP client : 10.0.0.1</body></html>'),
               ('extref', '<extref>\n' + ''.join('<%d>http://rivax.example/l%d.html</%d>\n' % (i, i, i) for i in range(24)) + '</extref>\n'),
               ('updateinfo', '<?xml version="1.0"?>\n<update><versionexe>3.4.1</versionexe></update>\n'),
               ('news', '<?xml version="1.0"?>\n<infosRivax>\n<news><id>30</id><url>http://f/</url><labelurl>le forum</labelurl><msg>Bienvenue</msg></news>\n</infosRivax>\n')]:
    ecrire('service_tl', nom + '.txt', t)

os.makedirs(os.path.join(ICI, 'import_csv'), exist_ok=True)
for nom in ('tableur.csv', 'utf16le.csv', 'utf16be.csv'):
    shutil.copy(os.path.join(RACINE, 'tests', 'fixtures', 'csv', nom), os.path.join(ICI, 'import_csv', nom))
os.makedirs(os.path.join(ICI, 'import_xml'), exist_ok=True)
for nom in ('concours.xml', 'flux-m6.xml', 'utf16le.xml', 'utf16be.xml', 'macintosh.xml', 'iso-8859-2.xml',
            'koi8-r.xml', 'inconnu.xml'):
    shutil.copy(os.path.join(RACINE, 'tests', 'fixtures', 'xml', nom), os.path.join(ICI, 'import_xml', nom))

for i, t in enumerate(['03|https://exemple.fr/jeu|(par d\xe9faut)|1', '01|          16|rapide', '08|1|0|1|1',
                       '04|(1) oui\x01Un lot', '07|00000012|Marie|Dupont', '01|        1234|03|00000007|-2',
                       '06|          16|00001234|1launch', '00|          16|QJP']):
    ecrire('messages', 'm%d.txt' % i, t)
