#include "lib/area_fixture.h"
#include "lib/controlli/controlli.h"
#include "lib/tabelle_prova.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <filesystem>

using namespace vorn;
using namespace vorn::ui;

namespace {
const QDate kOggi(2026, 7, 14);
}

TEST(Controlli, DateCompletion)
{
    struct Caso
    {
        const char *testo;
        const char *atteso;
    };
    const Caso casi[] = {
        {"5 .3 .    ", "05.03.2026"}, {"05.03.85", "05.03.1985"},
        {"05.03.24", "05.03.2024"},   {"05.03.40", "05.03.2040"},
        {"05.03.41", "05.03.1941"},   {"31.13.2024", "31.07.2024"},
        {"00.03.2024", "14.03.2024"}, {"05.03.7", "05.03.2007"},
        {"05.03.0", "05.03.2026"},    {"05.03.099", "05.03.1999"},
        {"05.03.020", "05.03.2020"},  {"05.03.500", "05.03.0500"},
        {"  .  .    ", "  .  .    "}, {"", ""},
        {"31.02.2024", "31.02.2024"}, {"05/03/24", "05/03/2024"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(Completa_data(QString::fromLatin1(c.testo), kOggi), QString::fromLatin1(c.atteso)) << c.testo;
}

TEST(Controlli, DateValidity)
{
    ScriptedServices s;
    EXPECT_TRUE(Controllo_data(QStringLiteral("29.02.2024"), true, true));
    EXPECT_TRUE(Controllo_data(QStringLiteral("  .  .    "), true, false));
    EXPECT_TRUE(Controllo_data(QStringLiteral("__/__/____"), true, false));
    EXPECT_FALSE(Controllo_data(QStringLiteral("  .  .    "), true, true));
    EXPECT_TRUE(s.prompts.calls.empty());
    EXPECT_FALSE(Controllo_data(QStringLiteral("29.02.2023"), false, true));
    EXPECT_TRUE(s.prompts.calls.empty());
    EXPECT_FALSE(Controllo_data(QStringLiteral("31.02.2024"), true, false));
    EXPECT_EQ(s.prompts.texts(), QStringList{QStringLiteral("ATTENZIONE ! 31.02.2024 non è una data valida")});
}

TEST(Controlli, VatNumbersAndFiscalCodes)
{
    ScriptedServices s;
    struct Caso
    {
        const char *testo;
        bool valido;
        const char *messaggio;
    };
    const Caso casi[] = {
        {"00743110157", true, nullptr}, // real VAT numbers
        {"01114601006", true, nullptr},
        {" 00905811006 ", true, nullptr},
        {"", true, nullptr},
        {"RSSMRA85T10A562S", true, nullptr}, // real fiscal codes
        {"MRTMTT25D09F205Z", true, nullptr},
        {"00743110158", false, "ATTENZIONE !\n\nPartita iva \"00743110158\" errata"},
        {"0074311015", false, "ATTENZIONE !\n\nPartita iva errata"},
        {"0074311015A", false, "ATTENZIONE !\n\nPartita iva \"0074311015A\" errata"},
        {"RSSMRA85T10A562T", false, "ATTENZIONE !\n\nCodice fiscale \"RSSMRA85T10A562T\" errato"},
        {"RSSMRA85T10A562", false, "ATTENZIONE !\n\nCodice fiscale \"RSSMRA85T10A562\" errato"},
    };
    for (const Caso &c : casi) {
        s.prompts.calls.clear();
        EXPECT_EQ(Controllo_piva_cf(QString::fromLatin1(c.testo), true), c.valido) << c.testo;
        EXPECT_EQ(s.prompts.texts(), c.messaggio ? QStringList{QString::fromLatin1(c.messaggio)} : QStringList())
            << c.testo;
    }
    s.prompts.calls.clear();
    EXPECT_FALSE(Controllo_piva_cf(QStringLiteral("00743110158"), false));
    EXPECT_TRUE(s.prompts.calls.empty());
}

TEST(Controlli, FiscalCodeComputed)
{
    struct Caso
    {
        const char *cognome, *nome, *data, *sesso, *luogo, *atteso;
    };
    const Caso casi[] = {
        {"Rossi", "Mario", "10.12.1985", "M", "A562", "RSSMRA85T10A562S"},
        {"Moretti", "Matteo", "09.04.1925", "m", "F205", "MRTMTT25D09F205Z"},
        {"Bianchi", "Laura", "01.01.1980", "F", "H501", "BNCLRA80A41H501D"}, // day + 40 for women
        {"Fo", "Gianfranco", "01.01.1980", "M", "H501", "FOXGFR80A01H501N"}, // X filler; 2nd of 4+ consonants dropped
        {"D'Amico", "Ugo", "01.01.1980", "M", "H501", "DMCGUO80A01H501X"},
    };
    for (const Caso &c : casi) {
        const QString cf = Calcola_codice_fiscale(QString::fromLatin1(c.cognome), QString::fromLatin1(c.nome),
                                                  QString::fromLatin1(c.data), QString::fromLatin1(c.sesso),
                                                  QString::fromLatin1(c.luogo));
        EXPECT_EQ(cf, QString::fromLatin1(c.atteso).left(15) + cf.right(1)) << c.cognome;
        EXPECT_TRUE(Controllo_piva_cf(cf, false)) << c.cognome;
    }
    EXPECT_EQ(Calcola_codice_fiscale("Rossi", "Mario", "10.12.1985", "M", "A562"), QStringLiteral("RSSMRA85T10A562S"));
    EXPECT_EQ(Calcola_codice_fiscale("Bianchi", "Laura", "01.01.1980", "F", "H501"),
              QStringLiteral("BNCLRA80A41H501D"));
}

TEST(Controlli, FiscalCodeConfirmation)
{
    ScriptedServices s;
    Persona_fisica rossi{.codice_fiscale = QStringLiteral("RSSMRA85T10A562S"),
                         .cognome = "Rossi",
                         .nome = "Mario",
                         .data_nascita = "10.12.1985",
                         .sesso = QStringLiteral("maschio"),
                         .luogo = "A562",
                         .identita = "x"};
    EXPECT_TRUE(Conferma_codice_fiscale_calcolato(rossi));
    EXPECT_EQ(rossi.sesso, QStringLiteral("M"));
    EXPECT_TRUE(s.prompts.calls.empty());

    // Missing data: nothing compared.
    Persona_fisica senza_data = rossi;
    senza_data.codice_fiscale = QStringLiteral("XXXXXX00X00X000X");
    senza_data.data_nascita = QStringLiteral("  .  .    ");
    EXPECT_TRUE(Conferma_codice_fiscale_calcolato(senza_data));
    EXPECT_TRUE(s.prompts.calls.empty());

    // Different: Annulla, Prosegui, bring the computed one, box closed.
    struct Caso
    {
        int risposta;
        bool risultato;
        const char *dopo;
    };
    const Caso casi[] = {{1, false, "RSSMRA85T10A562Z"},
                         {2, true, "RSSMRA85T10A562Z"},
                         {3, true, "RSSMRA85T10A562S"},
                         {0, true, "RSSMRA85T10A562Z"}};
    for (const Caso &c : casi) {
        s.prompts.calls.clear();
        s.prompts.answers = {c.risposta};
        Persona_fisica diverso = rossi;
        diverso.codice_fiscale = QStringLiteral("RSSMRA85T10A562Z");
        EXPECT_EQ(Conferma_codice_fiscale_calcolato(diverso), c.risultato);
        EXPECT_EQ(diverso.codice_fiscale, QString::fromLatin1(c.dopo));
        ASSERT_EQ(s.prompts.calls.size(), 1u);
        EXPECT_EQ(s.prompts.calls[0].caption, QStringLiteral(" Controllo Codice Fiscale "));
        EXPECT_EQ(s.prompts.calls[0].text,
                  QStringLiteral("ATTENZIONE !\n\nIl Codice Fiscale della Persona Fisica specificato è diverso\n"
                                 "da quello calcolato automaticamente.\n\nSpeficato : RSSMRA85T10A562Z\n"
                                 "Calcolato : RSSMRA85T10A562S\n\nCosa si desidera fare ?"));
        EXPECT_EQ(s.prompts.calls[0].captions.size(), 3);
    }
}

TEST(Controlli, FiscalDataOfAccounts)
{
    ScriptedServices s;
    struct Caso
    {
        int tipo;
        bool avviso;
        const char *piva;
        const char *cf;
        int risposta;
        int atteso;
        const char *messaggio;
    };
    const Caso casi[] = {
        {0, false, "00743110157", "", 0, 0, nullptr},
        {0, false, "00743110157", "RSSMRA85T10A562S", 0, 0, nullptr},
        {0, false, "", "", 0, 1,
         "ATTENZIONE !\n\nLa Partita Iva e/o il Codice Fiscale del Cliente non è stata specificata.\n\n"
         "Impossibile confermare i dati."},
        {0, true, "", "", IDYES, 0,
         "ATTENZIONE !\n\nLa Partita Iva e/o il Codice Fiscale del Cliente non è stata specificata.\n\n"
         "Si è sicuri di confermare i dati ?"},
        {1, false, "80000000002", "", 0, 1, // a valid number beginning with 8
         "ATTENZIONE !\n\nLa Partita Iva del Cliente è errata.\n\nNon sarà possibile confermare i dati."},
        {0, true, "00743110158", "", IDNO, 1,
         "ATTENZIONE !\n\nLa Partita Iva del Cliente è errata.\n\nSi è sicuri di confermare i dati ?"},
        {0, true, "00743110158", "", IDYES, 0, nullptr},
        {0, true, "", "00743110157", IDYES, 2,
         "ATTENZIONE !\n\nLa Partita Iva del Cliente è stata caricata nel Codice Fiscale.\n\n"
         "Impossibile confermare i dati."},
        {2, false, "", "RSSMRA85T10A562T", 0, 2,
         "ATTENZIONE !\n\nIl Codice Fiscale del Cliente è errato.\n\nNon sarà possibile confermare i dati."},
        {1, false, "", "RSSMRA85T10A562T", 0, 0, nullptr}, // kind 1 looks at the VAT number only
    };
    for (const Caso &c : casi) {
        s.prompts.calls.clear();
        s.prompts.answers.clear();
        if (c.risposta)
            s.prompts.answers = {c.risposta};
        Dati_fiscali d;
        d.tipo = c.tipo;
        d.solo_avviso = c.avviso;
        d.partita_iva = QString::fromLatin1(c.piva);
        d.codice_fiscale = QString::fromLatin1(c.cf);
        EXPECT_EQ(Controllo_dati_fiscali(d), c.atteso) << c.piva << "/" << c.cf;
        if (c.messaggio) {
            EXPECT_EQ(s.prompts.texts().value(0), QString::fromUtf8(c.messaggio)) << c.piva << "/" << c.cf;
        } else if (!c.avviso) {
            EXPECT_TRUE(s.prompts.calls.empty()) << c.piva << "/" << c.cf;
        }
    }
}

// The duplicate search on the account table: by VAT number, else by fiscal
// code, never the record being edited; the table's order and record are kept.
TEST(Controlli, FiscalDataDuplicates)
{
    test::AreaDiLavoro area;
    ScriptedServices s;
    Tabella clienti;
    test::apriTabella(clienti, QStringLiteral("CLIENTI"));
    const uint32_t mario =
        test::aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", "Mario Rossi"}, {"COD_PARTIV", "00743110157"}});
    const uint32_t anna = test::aggiungi(
        clienti, {{"MMCC", 12}, {"SSSS", 9}, {"RAG_SOC", "Anna Bianchi"}, {"COD_FISCAL", "RSSMRA85T10A562S"}});
    const QString gia = QStringLiteral("ATTENZIONE !\n\nCliente con P.IVA/C.FISCALE già caricato al codice \n");
    struct Caso
    {
        const char *piva, *cf;
        int record;
        bool avviso;
        int risposta, atteso;
        QString messaggio;
    };
    const Caso casi[] = {
        {"00743110157", "", int(mario), false, 0, 0, {}},
        {"00743110157", "", 0, false, 0, 3, gia + QStringLiteral("1/7 MARIO ROSSI\n\nImpossibile confermare i dati.")},
        {"", " rssmra85t10a562s", -1, true, IDNO, 3,
         gia + QStringLiteral("12/9 ANNA BIANCHI\n\nSi è sicuri di confermare i dati ?")},
        {"", "RSSMRA85T10A562S", -1, true, IDYES, 0,
         gia + QStringLiteral("12/9 ANNA BIANCHI\n\nSi è sicuri di confermare i dati ?")},
        {"", "RSSMRA85T10A562S", int(anna), false, 0, 0, {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.piva) + "/" + c.cf);
        s.prompts.calls.clear();
        s.prompts.answers.clear();
        if (c.risposta)
            s.prompts.answers = {c.risposta};
        clienti.SetOrder(2);
        clienti.Go(anna);
        Dati_fiscali d;
        d.solo_avviso = c.avviso;
        d.partita_iva = QString::fromLatin1(c.piva);
        d.codice_fiscale = QString::fromLatin1(c.cf);
        d.tabella = &clienti;
        d.ordine = 3;
        d.record = c.record;
        EXPECT_EQ(Controllo_dati_fiscali(d), c.atteso);
        EXPECT_EQ(s.prompts.texts().value(0), c.messaggio);
        if (c.avviso) {
            ASSERT_EQ(s.prompts.calls.size(), 1u);
            EXPECT_EQ(s.prompts.calls[0].caption, QStringLiteral(" Cliente ")); // the question's
        }
        EXPECT_EQ(clienti.IndexOrd(), 2);
        EXPECT_EQ(clienti.RecNo(), anna);
    }
}

TEST(Controlli, Iban)
{
    ScriptedServices s;
    const QString errato = QStringLiteral("ATTENZIONE !\n\nCodice IBAN errato.");
    struct Caso
    {
        const char *iban;
        const char *dettaglio;
    };
    const Caso casi[] = {
        {"IT60X0542811101000000123456", nullptr},
        {" it60 x0542811101000000123456", "\n\nIl codice IBAN può contenere solo numeri e lettere."}, // inner blank
        {"GB82WEST12345698765432", nullptr},
        {"DE89370400440532013000", nullptr},
        {"", nullptr},
        {"IT61X0542811101000000123456", ""},      // check digits
        {"IT64Y0542811101000000123456", nullptr}, // check digits right: the national CIN is not checked
        {"IT6X054281",
         "\n\nIl codice di controllo dell'IBAN deve contenere\ndue cifre numeriche. Terzo e Quarto carattere."},
        {"IT  ", ""},
        {"IT6X0542811101000000123456",
         "\n\nIl codice di controllo dell'IBAN deve contenere\ndue cifre numeriche. Terzo e Quarto carattere."},
        {"1T60X0542811101000000123456",
         "\n\nI primi due caratteri dell'IBAN devono contenere il\ncodice ISO del paese di appartenenza."},
        {"IT60X054281110100000012345678901234", "\n\nLa lunghezza massima di un codice IBAN è di 34 caratteri."},
        {"IT60-0542811101000000123456", "\n\nIl codice IBAN può contenere solo numeri e lettere."},
        {"  it60x0542811101000000123456 ", nullptr},                                        // lower case, outer blanks
        {"NO9386011117947", nullptr},                                                       // the shortest country: 15
        {"NO938601111794", "\n\nLa lunghezza minima di un codice IBAN è di 15 caratteri."}, // below the schema
        {"DE89", ""}, // below 5: the short message
    };
    for (const Caso &c : casi) {
        s.prompts.calls.clear();
        const bool valido = Controllo_iban(QString::fromLatin1(c.iban));
        EXPECT_EQ(valido, c.dettaglio == nullptr) << c.iban;
        if (c.dettaglio) {
            const QString atteso = QString::fromUtf8(c.dettaglio).startsWith(QLatin1Char('\n'))
                                       ? errato + QString::fromUtf8(c.dettaglio)
                                       : errato;
            EXPECT_EQ(s.prompts.texts().join("|").toStdString(), atteso.toStdString()) << c.iban;
        } else {
            EXPECT_TRUE(s.prompts.calls.empty()) << c.iban;
        }
    }
}

TEST(Controlli, EmailAddresses)
{
    struct Caso
    {
        const char *indirizzo;
        bool valido;
    };
    const Caso casi[] = {
        {"mario.rossi@esempio.it", true},
        {" info@mia-ditta.com ", true},
        {"a+b@x.y.it", true},
        {"a@b-c-d.it", false}, // two hyphens in the domain
        {"a@esempio", false},  // no dot
        {".a@esempio.it", false},
        {"a.@esempio.it", false},
        {"a..b@esempio.it", false},
        {"mario@", false},
        {"@esempio.it", false},
        {"mario", false},
        {"a@x.it-b", false}, // last dot before the hyphen
        {"a@x..it", false},
        {"a b@x.it", false},
        {"a@x_y.it", false},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(Controllo_email(QString::fromLatin1(c.indirizzo)), c.valido) << c.indirizzo;
}

TEST(Controlli, CodesAndDigits)
{
    EXPECT_EQ(Cifra_controllo_ean13(QStringLiteral("000000000000")), QStringLiteral("0"));
    EXPECT_EQ(Cifra_controllo_ean13(QStringLiteral("400638133393")), QStringLiteral("1")); // 4006381333931
    EXPECT_EQ(Cifra_controllo_ean13(QStringLiteral("800123456789")), QStringLiteral("7"));
    EXPECT_EQ(Cifra_controllo_ean13(QStringLiteral("40063813339X")), Cifra_controllo_ean13("400638133390"));

    EXPECT_FALSE(Controllo_cifre(QString(), false));
    EXPECT_FALSE(Controllo_cifre(QString(), true));
    EXPECT_TRUE(Controllo_cifre(QStringLiteral("0123"), false));
    EXPECT_FALSE(Controllo_cifre(QStringLiteral("01 3"), false));
    EXPECT_FALSE(Controllo_cifre(QStringLiteral("000"), true));
    EXPECT_TRUE(Controllo_cifre(QStringLiteral("A0B5"), true));
}

TEST(Controlli, BitInversionIsBytewiseThroughAnOptionFile)
{
    // Bytes worked by hand: each Windows-1252 byte inverted.
    struct Case
    {
        QString clear;
        QByteArray stored;
    } cases[] = {
        {QStringLiteral("QZ47"), QByteArray("\xAE\xA5\xCB\xC8")},
        {QStringLiteral("qz47"), QByteArray("\x8E\x85\xCB\xC8")},
        {QStringLiteral("Pwd"), QByteArray("\xAF\x88\x9B")},
        {QStringLiteral("è€"), QByteArray("\x17\x7F")},
    };
    QTemporaryDir dir;
    const std::filesystem::path file = dir.filePath(QStringLiteral("MailVorn.ini")).toStdString();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.clear.toStdString());
        const QString inverted = Inverti_bit_stringa(c.clear);
        EXPECT_EQ(Inverti_bit_stringa(inverted), c.clear);
        IniFile ini(file);
        ini.writeString(QStringLiteral("Sito"), QStringLiteral("Password"), inverted);
        ASSERT_TRUE(ini.save());
        QFile f(QString::fromStdString(file.string()));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.contains("Password=" + c.stored)) << bytes.toHex(' ').toStdString();
        EXPECT_EQ(Inverti_bit_stringa(IniFile(file).readString(QStringLiteral("Sito"), QStringLiteral("Password"))),
                  c.clear);
    }
}
