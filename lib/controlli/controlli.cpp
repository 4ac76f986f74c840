/*
 * Checks typed dates, tax codes, IBANs, e-mail addresses and digit texts, and shows the refusal
 * messages itself where a check has them. Dates run through a chain: free-hand text is put into
 * fixed positions, completed from today's date, then validated. Tax codes share one table-driven
 * check-letter routine, used both to verify a fiscal code and to compute one from a person's data.
 * The full fiscal check builds on those silent checks, may ask the user, and ends with a duplicate
 * search that moves the caller's table and then restores its order and record.
 */
#include "lib/controlli/controlli.h"

#include "lib/controlli/orologio.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/codepage.h"
#include "platform/table/table.h"

#include <QStringList>

#include <cstring>

namespace vorn {

namespace {

// One letter per month, January first: index 0 gives A, index 11 gives T.
const char kMesi[] = "ABCDEHLMPRST";
// A digit's value in an odd position is its index in this text, and the dashes only fill the gaps:
// '0' is at index 1, '1' at 0, '2' at 5, '9' at 21. The letter table below works the same way,
// with B worth 0 and A worth 1.
const char kDispariCifre[] = "10---2-3-4---5-6-7-8-9";
const char kDispariLettere[] = "BAKPLCQDREVOSFTGUHMINJWZYX";
const char kConsonanti[] = "QWRTYPSDFGHJKLZXCVBNM";
const char kVocali[] = "AEIOU";
// First digits accepted for a VAT number; 8 and 9 are left out. The order has no meaning, since
// the text is only searched.
const char kIniziPartitaIva[] = "07654321";

// ASCII digits only, unlike QChar::isDigit. Callers subtract '0' or look the digit up in the
// tables above, which would go wrong with digits of other scripts.
bool cifra(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
bool lettera(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}
bool alfanumerico(QChar c)
{
    return cifra(c) || lettera(c);
}
// The test for a zero character is needed because strchr also finds the terminating '\0', so a
// null QChar would count as a member of every set.
bool in(QChar c, const char *insieme)
{
    return c.unicode() < 128 && c.unicode() && std::strchr(insieme, char(c.unicode()));
}

// Value of a character in the check of fiscal codes and of the Italian CIN
// (odd = position 1, 3, ...); -1 for a character outside 0-9 A-Z.
int valoreControllo(QChar c, bool dispari)
{
    c = c.toUpper();
    if (cifra(c)) {
        const int d = c.unicode() - '0';
        return dispari ? int(std::strchr(kDispariCifre, char('0' + d)) - kDispariCifre) : d;
    }
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
        const int l = c.unicode() - 'A';
        return dispari ? int(std::strchr(kDispariLettere, char('A' + l)) - kDispariLettere) : l;
    }
    return -1;
}

// Check letter of a text of the fiscal-code kind, '\0' when a character does not count.
QChar letteraControllo(const QString &testo)
{
    // Index 0 is position 1, so even indexes take the odd-position values. Example:
    // RSSMRA80A01H501 sums to 61 in odd positions and 37 in even ones; 98 % 26 = 20, which gives
    // U.
    int somma = 0;
    for (int i = 0; i < testo.size(); ++i) {
        const int v = valoreControllo(testo.at(i), i % 2 == 0);
        if (v < 0)
            return QChar();
        somma += v;
    }
    return QLatin1Char(char('A' + somma % 26));
}

// Eleven digits, the last being a check digit. Every second digit is doubled, less 9 when that
// exceeds 9, and the sum is completed to a multiple of ten. Example: 1234567890 gives 25 + 22 =
// 47, so the check digit is 3.
bool partitaIvaCorretta(const QString &p)
{
    if (p.size() != 11)
        return false;
    int somma = 0;
    for (int i = 0; i < 10; ++i) {
        if (!cifra(p.at(i)))
            return false;
        int d = p.at(i).unicode() - '0';
        if (i % 2 == 1) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        somma += d;
    }
    // The outer % 10 turns a result of 10 into 0 when the sum is already a multiple of ten.
    return cifra(p.at(10)) && (10 - somma % 10) % 10 == p.at(10).unicode() - '0';
}

// Three letters of a surname or first name: consonants first, then vowels, then X as filler, so FO
// gives FOX. The text must already be upper case, because the sets hold only capitals; characters
// in neither set, such as blanks, apostrophes and accented letters, are dropped.
QString parteNome(const QString &testo, bool nome)
{
    QString consonanti, vocali;
    for (QChar c : testo) {
        if (in(c, kConsonanti))
            consonanti += c;
        else if (in(c, kVocali))
            vocali += c;
    }
    // A first name with four or more consonants uses the first, third and fourth: GIANFRANCO has G
    // N F R N C and gives GFR. A surname keeps its first three.
    if (nome && consonanti.size() > 3)
        consonanti.remove(1, 1);
    return (consonanti + vocali + QStringLiteral("XXX")).left(3);
}

// Blank, or one of the empty input masks. The masks are compared exactly, so their blanks and
// separators must match character for character.
bool mascheraVuota(const QString &t)
{
    return t.trimmed().isEmpty() || t == QLatin1String("  .  .    ") || t == QLatin1String("__/__/____") ||
           t == QLatin1String("__.__.____") || t == QLatin1String("  /  /    ");
}

// The second button, No, is the default, so confirming a warning takes a deliberate choice.
enum : int { DOMANDA_SI_NO = ui::MB_YESNO | ui::MB_ICONEXCLAMATION | ui::MB_DEFBUTTON2 };

} // namespace

QString Completa_data(const QString &testo)
{
    return Completa_data(testo, Oggi());
}

QString Completa_data(const QString &testo, const QDate &oggi)
{
    if (testo.trimmed().isEmpty())
        return {};
    // The current and the previous century as two-digit prefixes: 20 and 19 when today is in 2026.
    const QString secolo = QString::number(oggi.year()).left(2);
    const QString secoloPrima = QString::number(secolo.toInt() - 1);
    // Parts are read by position, not by separator: day at 0, month at 3, year at 6. A blank or
    // absent part becomes "0", which the steps below take as not given.
    auto parte = [&](int da, int n) {
        const QString p = testo.mid(da, n).trimmed();
        return p.isEmpty() ? QStringLiteral("0") : p;
    };
    const QString g = parte(0, 2), m = parte(3, 2), a = parte(6, 4);
    const QString sep = testo.size() > 2 ? testo.mid(2, 1) : QStringLiteral(".");
    const int giorno = g.toInt(), mese = m.toInt(), annoNum = a.toInt();
    // With no part given the result is an empty mask with the typed separator, not today's date,
    // so mascheraVuota can still recognise it as blank.
    if (giorno == 0 && mese == 0 && annoNum == 0)
        return QStringLiteral("  ") + sep + QStringLiteral("  ") + sep + QStringLiteral("    ");

    QString anno;
    const QString questAnno = QString::number(oggi.year());
    bool ok = false;
    const int va = a.toInt(&ok);
    // The year is completed by the number of characters typed. With today in 2026: blank or "0"
    // gives 2026, "5" gives 2005, "26" gives 2026, "40" gives 2040 and "41" gives 1941. Three
    // characters follow the same pivot when their value is below 100, so "085" gives 1985; four
    // are kept as typed.
    switch (a.size()) {
    case 1:
        anno = a == QLatin1String("0") ? questAnno : secolo + QLatin1Char('0') + a;
        break;
    case 2:
        anno = (ok && va >= 0 && va <= 40 ? secolo : secoloPrima) + a;
        break;
    case 3:
        if (ok && va == 0)
            anno = questAnno;
        else if (ok && va > 0 && va <= 40)
            anno = secolo + QStringLiteral("%1").arg(va, 2, 10, QLatin1Char('0'));
        else if (ok && va >= 41 && va <= 99)
            anno = secoloPrima + QStringLiteral("%1").arg(va, 2, 10, QLatin1Char('0'));
        else
            anno = QLatin1Char('0') + a;
        break;
    default:
        anno = a;
        break;
    }
    // A month or day out of range is replaced by today's. The day is not matched against the
    // month: "31.02.26" becomes "31.02.2026", and it is Controllo_data that refuses it.
    const int mm = (mese < 1 || mese > 12) ? oggi.month() : mese;
    const int gg = (giorno < 1 || giorno > 31) ? oggi.day() : giorno;
    return QStringLiteral("%1").arg(gg, 2, 10, QLatin1Char('0')) + sep +
           QStringLiteral("%1").arg(mm, 2, 10, QLatin1Char('0')) + sep + anno;
}

bool Controllo_data(const QString &testo, bool messaggio, bool vuota_non_ammessa)
{
    if (mascheraVuota(testo))
        return !vuota_non_ammessa;
    // Only dots are accepted as separators here, although Completa_data keeps whatever separator
    // was typed. The length test holds the text to the full ten characters.
    const QDate d = QDate::fromString(testo, QStringLiteral("dd.MM.yyyy"));
    if (testo.size() == 10 && d.isValid())
        return true;
    if (messaggio)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! ") + testo + QStringLiteral(" non è una data valida"));
    return false;
}

QString Data_in_posizioni(const QString &digitato)
{
    // Only a text with one or two dots is rearranged. Anything else goes back as it came, for
    // Completa_data to read by position.
    const QStringList parti = digitato.split(QLatin1Char('.'));
    if (parti.size() < 2 || parti.size() > 3)
        return digitato;
    auto parte = [](QString p, int n) {
        p = p.trimmed();
        if (p.isEmpty())
            return QString(n, QLatin1Char(' '));
        // Day and month are padded with zeros on the left and cut to their last two characters.
        // The year is padded with blanks on the right, so that its length after trimming still
        // tells Completa_data how many digits were typed.
        return n == 2 ? p.rightJustified(2, QLatin1Char('0')).right(2) : p.leftJustified(4, QLatin1Char(' '));
    };
    return parte(parti[0], 2) + QLatin1Char('.') + parte(parti[1], 2) + QLatin1Char('.') +
           parte(parti.size() == 3 ? parti[2] : QString(), 4);
}

bool Data_cella_griglia(QString &testo)
{
    // The positions must be fixed before the completion, which reads by index: "1.3.26" read
    // directly would give the day as "1." and the month as "3" with a shifted year.
    const QString data = Completa_data(Data_in_posizioni(testo));
    if (mascheraVuota(data)) {
        testo.clear();
        return true;
    }
    // The check runs silently because the message below quotes what the user typed, not the
    // completed date.
    if (Controllo_data(data, false, true)) {
        testo = data;
        return true;
    }
    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + testo.trimmed() + QStringLiteral(" non è una data valida"));
    return false;
}

bool Controllo_piva_cf(const QString &testo, bool messaggi)
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return true;
    QString errore;
    // The first character alone decides which kind of code is checked, so a fiscal code typed
    // where a VAT number belongs can pass here; Controllo_dati_fiscali tests the first character
    // again for that reason.
    if (cifra(t.at(0))) {
        if (t.size() != 11)
            errore = QStringLiteral("ATTENZIONE !\n\nPartita iva errata");
        else if (!partitaIvaCorretta(t))
            errore = QStringLiteral("ATTENZIONE !\n\nPartita iva \"") + t + QStringLiteral("\" errata");
    } else {
        // A null letter stands both for a wrong length and for a character that cannot be counted.
        // It is tested first below, so t.at(15) is read only when the text has 16 characters.
        const QChar attesa = t.size() == 16 ? letteraControllo(t.left(15)) : QChar();
        if (attesa.isNull() || t.at(15).toUpper() != attesa)
            errore = QStringLiteral("ATTENZIONE !\n\nCodice fiscale \"") + t + QStringLiteral("\" errato");
    }
    if (errore.isEmpty())
        return true;
    if (messaggi)
        Mostra_messaggio(errore);
    return false;
}

QString Calcola_codice_fiscale(const QString &cognome, const QString &nome, const QString &data_nascita,
                               const QString &sesso, const QString &luogo)
{
    const QString data = data_nascita.trimmed();
    const int mese = data.mid(3, 2).toInt();
    int giorno = data.mid(0, 2).toInt();
    // Women's birth days are written plus 40: the 5th becomes 45.
    if (sesso.trimmed().toUpper() == QLatin1String("F"))
        giorno += 40;
    // The order of the parts is fixed: surname, name, last two digits of the year, month letter,
    // day, birthplace code. The check letter depends on each position. The date must be
    // "dd.mm.yyyy", since its pieces are cut by index.
    QString cf = parteNome(cognome.trimmed().toUpper(), false) + parteNome(nome.trimmed().toUpper(), true) +
                 data.mid(8, 2) + (mese >= 1 && mese <= 12 ? QLatin1Char(kMesi[mese - 1]) : QLatin1Char('X')) +
                 QStringLiteral("%1").arg(giorno, 2, 10, QLatin1Char('0')) + luogo.trimmed().toUpper();
    const QChar c = letteraControllo(cf.left(15));
    return cf + (c.isNull() ? QChar(QLatin1Char('X')) : c);
}

bool Conferma_codice_fiscale_calcolato(Persona_fisica &p)
{
    QString &codice = p.codice_fiscale, &sesso = p.sesso;
    const QString &cognome = p.cognome, &nome = p.nome, &data_nascita = p.data_nascita, &luogo = p.luogo,
                  &identita = p.identita;
    // The sex is normalised before the early exits, so the caller gets it back as one capital even
    // when nothing is compared.
    sesso = sesso.left(1).toUpper();
    if (cognome.trimmed().isEmpty() || nome.trimmed().isEmpty() || identita.trimmed().isEmpty() ||
        luogo.trimmed().isEmpty() || !Controllo_data(data_nascita, false, true) ||
        (sesso != QLatin1String("M") && sesso != QLatin1String("F")) || codice.trimmed().isEmpty())
        return true;
    const QString calcolato = Calcola_codice_fiscale(cognome, nome, data_nascita, sesso, luogo);
    if (calcolato == codice)
        return true;
    const int scelta = Messaggio_pulsanti(
        QStringLiteral("ATTENZIONE !\n\nIl Codice Fiscale della Persona Fisica specificato è diverso\n"
                       "da quello calcolato automaticamente.\n\nSpeficato : ") +
            codice + QStringLiteral("\nCalcolato : ") + calcolato + QStringLiteral("\n\nCosa si desidera fare ?"),
        QStringLiteral(" Controllo Codice Fiscale "),
        {QStringLiteral("Annulla"), QStringLiteral("Prosegui"), QStringLiteral("Riporta il Codice Fiscale calcolato")});
    // Buttons count from 1 in the order listed. Any answer other than 1 or 3 goes on with the
    // typed code unchanged.
    if (scelta == 1)
        return false;
    if (scelta == 3)
        codice = calcolato;
    return true;
}

// The checks run in order and the first refusal ends them: missing codes, computed fiscal code,
// VAT number, fiscal code, duplicates. In warn-only mode an accepted warning counts as 0 and the
// next check follows.
int Controllo_dati_fiscali(Dati_fiscali &d)
{
    const QString w = d.cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornitore");
    const QString chiusura = d.tipo == 0 ? QStringLiteral("Impossibile confermare i dati.")
                                         : QStringLiteral("Non sarà possibile confermare i dati.");
    const QString domanda = QStringLiteral("Si è sicuri di confermare i dati ?");
    // A warning that the user may accept (warn-only mode) or that refuses.
    auto avvisa = [&](const QString &testo, int risultato) {
        if (d.solo_avviso)
            return Chiedi_conferma(testo + QStringLiteral("\n\n") + domanda, QStringLiteral(" Cliente "),
                                   DOMANDA_SI_NO) == ui::IDYES
                       ? 0
                       : risultato;
        Mostra_messaggio(testo + QStringLiteral("\n\n") + chiusura);
        return risultato;
    };

    const QString v = d.partita_iva.trimmed().toUpper();
    QString f = d.codice_fiscale.trimmed().toUpper();
    if (v.isEmpty() && f.isEmpty()) {
        if (avvisa(QStringLiteral("ATTENZIONE !\n\nLa Partita Iva e/o il Codice Fiscale del ") + w +
                       QStringLiteral(" non è stata specificata."),
                   1))
            return 1;
    }
    if (!d.salta_controlli) {
        if (d.calcola && (d.tipo == 0 || d.tipo == 2)) {
            if (!Conferma_codice_fiscale_calcolato(d.persona))
                return 2;
            // The dialog may have replaced the person's code, so the later checks and the
            // duplicate search use that one instead of d.codice_fiscale.
            f = d.persona.codice_fiscale.trimmed().toUpper();
        }
        // Controllo_piva_cf also accepts a fiscal code, so the first character must be one of the
        // digits 0 to 7 as well.
        const bool vSbagliata = !v.isEmpty() && (!Controllo_piva_cf(v, false) || !in(v.at(0), kIniziPartitaIva));
        const bool fValido = !f.isEmpty() && Controllo_piva_cf(f, false);
        // A valid 11-digit number may stand in the fiscal code field, provided the VAT number is
        // filled in too.
        const bool fNumero = fValido && in(f.at(0), kIniziPartitaIva);
        const bool fSbagliato = !f.isEmpty() && (!fValido || (fNumero && v.isEmpty()));
        if (v.isEmpty() && (d.tipo == 0 || d.tipo == 2) && fNumero) {
            // This refusal does not go through avvisa, so the user cannot accept it even in
            // warn-only mode.
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLa Partita Iva del ") + w +
                             QStringLiteral(" è stata caricata nel Codice Fiscale.\n\n") + chiusura);
            return 2;
        }
        if (vSbagliata && (d.tipo == 0 || d.tipo == 1) &&
            avvisa(QStringLiteral("ATTENZIONE !\n\nLa Partita Iva del ") + w + QStringLiteral(" è errata."), 1))
            return 1;
        if (fSbagliato && (d.tipo == 0 || d.tipo == 2) &&
            avvisa(QStringLiteral("ATTENZIONE !\n\nIl Codice Fiscale del ") + w + QStringLiteral(" è errato."), 2))
            return 2;
    }

    // Duplicates. With neither code there is nothing to compare: every
    // account without codes would otherwise be a duplicate of the others.
    const QString chiave = v.isEmpty() ? f : v;
    if (d.tabella && !chiave.isEmpty()) {
        Table &t = *d.tabella;
        // The table is the caller's: its order and record are noted here and put back after the
        // search, before any question is shown.
        const int ordine = t.IndexOrd();
        const uint32_t posizione = t.RecNo();
        t.SetOrder(d.ordine);
        QString doppio;
        // The key is padded with blanks to 16 characters, the longer of the two code lengths, so
        // an 11-digit VAT number gets five blanks.
        t.Seek(chiave.leftJustified(16, QLatin1Char(' ')));
        for (; !t.Eof(); t.Skip(1)) {
            // Each record is compared by its VAT number, or by its fiscal code when that is blank,
            // the same choice made for chiave. The first record with another code ends the run of
            // equal keys.
            QString codice = t.GetTrimString("COD_PARTIV");
            if (codice.isEmpty())
                codice = t.GetTrimString("COD_FISCAL");
            if (codice.toUpper() != chiave)
                break;
            // The record being edited does not count as its own duplicate; for a new one (0 or
            // below) the first match is enough.
            if (d.record <= 0 || int(t.RecNo()) != d.record) {
                doppio = QString::number(t.GetLong("MMCC")) + QLatin1Char('/') + QString::number(t.GetLong("SSSS")) +
                         QLatin1Char(' ') + t.GetTrimString("RAG_SOC").toUpper();
                break;
            }
        }
        t.SetOrder(ordine);
        t.Go(posizione);
        if (!doppio.isEmpty() &&
            avvisa(QStringLiteral("ATTENZIONE !\n\n") + w +
                       QStringLiteral(" con P.IVA/C.FISCALE già caricato al codice ") + QStringLiteral("\n") + doppio,
                   3))
            return 3;
    }
    return 0;
}

bool Controllo_iban(const QString &testo)
{
    const QString t = testo.trimmed().toUpper();
    const int n = int(t.size());
    if (n == 0)
        return true;
    const QString errato = QStringLiteral("ATTENZIONE !\n\nCodice IBAN errato.");
    auto rifiuta = [](const QString &m) {
        Mostra_messaggio(m);
        return false;
    };
    if (n < 5)
        return rifiuta(errato);
    if (n > 34)
        return rifiuta(errato + QStringLiteral("\n\nLa lunghezza massima di un codice IBAN è di 34 caratteri."));
    for (int i = 0; i < n; ++i) {
        // The allowed characters are tested before the positions, so a blank inside the code gets
        // the message about digits and letters.
        const QChar c = t.at(i);
        if (!cifra(c) && !(c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            return rifiuta(errato + QStringLiteral("\n\nIl codice IBAN può contenere solo numeri e lettere."));
        if (i < 2 && !lettera(c))
            return rifiuta(errato + QStringLiteral("\n\nI primi due caratteri dell'IBAN devono contenere il\n"
                                                   "codice ISO del paese di appartenenza."));
        if ((i == 2 || i == 3) && !cifra(c))
            return rifiuta(errato + QStringLiteral("\n\nIl codice di controllo dell'IBAN deve contenere\n"
                                                   "due cifre numeriche. Terzo e Quarto carattere."));
    }
    // The shortest national IBAN has 15 characters; the e-invoice schema
    // refuses shorter ones.
    if (n < 15)
        return rifiuta(errato + QStringLiteral("\n\nLa lunghezza minima di un codice IBAN è di 15 caratteri."));
    // ISO 7064 MOD 97-10 over the text with its first four characters at the end.
    const QString riordinato = t.mid(4) + t.left(4);
    // Letters become two-digit numbers, A = 10 to Z = 35, so IT60 moved to the end reads 182960.
    QByteArray cifre;
    for (QChar c : riordinato) {
        if (cifra(c))
            cifre += char(c.unicode());
        else
            cifre += QByteArray::number(c.unicode() - 'A' + 10);
    }
    // The number can have far more digits than 64 bits hold, so the remainder is carried digit by
    // digit and never exceeds 96 between steps. A valid code leaves exactly 1.
    uint64_t resto = 0;
    for (char c : cifre)
        resto = (resto * 10 + uint64_t(c - '0')) % 97;
    if (resto != 1)
        return rifiuta(errato);
    return true;
}

bool Controllo_email(const QString &indirizzo)
{
    static const char kLocale[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!#$%&'*+/=?^_`{|}~";
    const QString a = indirizzo.trimmed();
    const int at = int(a.indexOf(QLatin1Char('@')));
    // Refuses a missing @, an empty local part and an empty domain. Only the first @ splits the
    // address; a second one falls in the domain and is refused there.
    if (at <= 0 || at == a.size() - 1)
        return false;
    const QString locale = a.left(at), dominio = a.mid(at + 1);

    for (int i = 0; i < locale.size(); ++i) {
        const QChar c = locale.at(i);
        if (c == QLatin1Char('-') || c == QLatin1Char('.')) {
            // A dot or hyphen needs an ordinary character on both sides. kLocale contains neither
            // of them, so "a..b" and "a.-b" fail. The index tests come first to keep i - 1 and i +
            // 1 in range.
            if (i == 0 || i == locale.size() - 1 || !in(locale.at(i - 1), kLocale) || !in(locale.at(i + 1), kLocale))
                return false;
        } else if (!in(c, kLocale)) {
            return false;
        }
    }
    int trattini = 0, ultimoTrattino = -1, ultimoPunto = -1;
    for (int i = 0; i < dominio.size(); ++i) {
        const QChar c = dominio.at(i);
        if (c == QLatin1Char('-') || c == QLatin1Char('.')) {
            if (i == 0 || i == dominio.size() - 1 || !alfanumerico(dominio.at(i - 1)) ||
                !alfanumerico(dominio.at(i + 1)))
                return false;
            if (c == QLatin1Char('-')) {
                ++trattini;
                ultimoTrattino = i;
            } else {
                ultimoPunto = i;
            }
        } else if (!alfanumerico(c)) {
            return false;
        }
    }
    // The domain needs a dot after its hyphen and may have one hyphen at most: "my-shop.it"
    // passes, "shop.my-it" and "a-b-c.it" do not.
    return trattini <= 1 && ultimoPunto >= 0 && ultimoPunto > ultimoTrattino;
}

QString Cifra_controllo_ean13(const QString &codice)
{
    int somma = 0;
    // Weights 1 and 3 alternate from the left over the first 12 characters; missing or non-digit
    // ones count as 0. Example: 123456789012 gives 26 + 3 * 22 = 92, so the digit is 8. A 13th
    // character is ignored, so a full code can be passed to get its expected digit.
    for (int i = 0; i < 12; ++i) {
        const QChar c = i < codice.size() ? codice.at(i) : QChar();
        const int d = cifra(c) ? c.unicode() - '0' : 0;
        somma += i % 2 == 0 ? d : 3 * d;
    }
    return QString::number((10 - somma % 10) % 10);
}

bool Controllo_cifre(const QString &testo, bool cifra_non_zero)
{
    if (testo.isEmpty())
        return false;
    // With cifra_non_zero a single digit from 1 to 9 is enough and the other characters are not
    // looked at: "A1" passes, "000" does not. Without it every character must be a digit, so "000"
    // passes.
    if (cifra_non_zero) {
        for (QChar c : testo)
            if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
                return true;
        return false;
    }
    for (QChar c : testo)
        if (!cifra(c))
            return false;
    return true;
}

QString Inverti_bit_stringa(const QString &testo)
{
    // The inversion works on single bytes, so the text is encoded first: A is 0x41 and becomes
    // 0xBE, read back as ¾. Inverting the result again restores a text that the code page can
    // hold.
    std::string bytes = encodeCodePage(CodePage::Cp1252, testo);
    for (char &c : bytes)
        c = char(~static_cast<unsigned char>(c));
    return decodeCodePage(CodePage::Cp1252, bytes);
}

} // namespace vorn
