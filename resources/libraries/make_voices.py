"""QovCVoice3: every card's name spoken in the ten languages of the game by espeak-ng, as WAV
sounds named card picture name + "Voice" + language code (Ch5AVoiceRus). Mandarin is spoken
from pinyin-free Chinese text by the Mandarin voice, Japanese from kana.

usage: make_voices.py ROOT ESPEAK"""
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT, ESPEAK = sys.argv[1], sys.argv[2]
STAGE = os.path.join(ROOT, 'QovCVoice3', 'stage', 'RCDATA')
SUITS = ['Ch', 'Bu', 'Kr', 'Pi']
RANKS = ['02', '03', '04', '05', '06', '07', '08', '09', '10', '2J', '3Q', '4K', '5A']

# code: espeak voice, rank names 2..10 J Q K A, suit names hearts diamonds clubs spades, and
# how the two are joined ({r} rank, {s} suit)
LANGS = {
    'Eng': ('en', 'two three four five six seven eight nine ten jack queen king ace'.split(),
            'hearts diamonds clubs spades'.split(), '{r} of {s}'),
    'Rus': ('ru', 'двойка тройка четвёрка пятёрка шестёрка семёрка восьмёрка девятка десятка '
                  'валет дама король туз'.split(), 'червей бубен треф пик'.split(), '{r} {s}'),
    'Deu': ('de', 'Zwei Drei Vier Fünf Sechs Sieben Acht Neun Zehn Bube Dame König Ass'.split(),
            'Herz Karo Kreuz Pik'.split(), '{s} {r}'),
    'Fra': ('fr', 'deux trois quatre cinq six sept huit neuf dix valet dame roi as'.split(),
            'cœur carreau trèfle pique'.split(), '{r} de {s}'),
    'Spa': ('es', 'dos tres cuatro cinco seis siete ocho nueve diez jota reina rey as'.split(),
            'corazones diamantes tréboles picas'.split(), '{r} de {s}'),
    'Chi': ('cmn', '二 三 四 五 六 七 八 九 十 J Q K A'.split(), '红桃 方块 梅花 黑桃'.split(),
            '{s}{r}'),
    'Ita': ('it', 'due tre quattro cinque sei sette otto nove dieci fante donna re asso'.split(),
            'cuori quadri fiori picche'.split(), '{r} di {s}'),
    'Cze': ('cs', 'dvojka trojka čtyřka pětka šestka sedmička osmička devítka desítka '
                  'kluk dáma král eso'.split(), 'srdce káry kříže piky'.split(), '{r} {s}'),
    'Jap': ('ja', 'に さん よん ご ろく なな はち きゅう じゅう じゃっく くいーん きんぐ えーす'
                  .split(), 'はーと だいや くらぶ すぺーど'.split(), '{s}の{r}'),
    'Kor': ('ko', '이 삼 사 오 육 칠 팔 구 십 잭 퀸 킹 에이스'.split(),
            '하트 다이아몬드 클로버 스페이드'.split(), '{s} {r}'),
}
# Mandarin reads the court letters better as words
LANGS['Chi'][1][9:13] = ['杰克', '皇后', '国王', '尖']


def speak(job):
    path, voice, text = job
    subprocess.run([ESPEAK, '-v', voice, '-s', '150', '-w', path, text], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


os.makedirs(STAGE, exist_ok=True)
jobs = []
for code, (voice, ranks, suits, form) in LANGS.items():
    for si, s in enumerate(SUITS):
        for ri, r in enumerate(RANKS):
            text = form.format(r=ranks[ri], s=suits[si])
            jobs.append((os.path.join(STAGE, s + r + 'Voice' + code), voice, text))
with ThreadPoolExecutor(2) as pool:
    list(pool.map(speak, jobs))
