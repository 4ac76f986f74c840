#pragma once
// The cash-register command file and its start file. The program never
// talks to the register: it writes the receipt as text records into the
// command file and then makes the start file, whose appearance tells the
// outside driver to read the command file; the driver removes both files
// when it has finished. A file still present at the next receipt means the
// driver has not taken the previous one.
//
// Command file (_NOMEFILE in _CARTELLA), Windows-1252, one record per line,
// every line (the last too) ended by CR LF. A record is a four-letter kind,
// then fields each introduced by "," and a one-character prefix, then ";":
//   PLUD,C1,N<d>,P<cents>,:<text>[,Q<qty>];  an item sold (no Q: a charge)
//   PRNT,:<text>;                            a text line on the receipt
//   COUP,V<cents>,:<text>;                   discount on the item before it
//   COST,V<cents>,:<text>;                   discount on the receipt total
//   LOTT,C<code>;                            receipt-lottery code (8 chars)
//   CARD,:<text>;  CHEQ;  TICK,N1,V<cents>;  CASH;  CASH,V<cents>;
//   OPEN,N1;                                 after a sale's payment
//   NDCR,:<text>,N<receipt>,D<ddmmyy>,><serial>;  opens a return
//   DELD,N<receipt>,D<ddmmyy>,><serial>;     cancels a receipt
// Cents: the absolute amount rounded to 2 decimals without separator
// (12.50 -> 1250, 0.05 -> 005). Quantities: absolute, "." decimal point, no trailing
// zeros (2 -> 2, 1.25 -> 1.25). Texts never hold "," ";" or control
// characters (blanked) and characters outside Windows-1252 become "?".
//
// Writing: the records go to "<name>.tmp" in the same folder, are flushed,
// and the file is then linked under its final name, which fails when a
// command file is already there (a previous receipt not taken), so a
// driver never reads half a file nor a file that overwrote another one.
// The start file (_FILEXLIC in _CARTELLALIC) is a copy of _DAFILEXLIC of
// that folder, made last.

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace vorn {

class Tabella;

// Settings of one workstation's register (M_GESMOV.ini: the user's
// section and the register section "ECR"/"ECR<n>").
struct Impostazioni_cassa
{
    int registratore = 0; // _REGISTRATORE: 0 = no register
    QString nome_file, cartella;
    QString file_lancio, da_file_lancio, cartella_lancio;
    bool elimina_silenzioso = false; // _ELIMINASILENT
    bool lotteria = false;           // _LOTTERIA
    QString reparti[7];              // _REPARTON1.._REPARTON7 (VAT codes)
    int lunghezza_descrizione = 25;  // _LENDES, 1..45
    bool descrizione_totale = false; // _TOTDES
    bool messaggi_errore = false;    // _MSGERR
    QString matricola;               // MATRICOLA
};

// Reads the settings of the user from the ini file (path of M_GESMOV.ini).
Impostazioni_cassa Leggi_impostazioni_cassa(const QString &file_ini, const QString &utente);

// How the two forms that write the file differ. The stock movement talks
// to a telematic register (serial number required, returns and
// cancellations, quantities and line-coupon percentages without trailing
// zeros, ".1"/".5" counted as charges, a wait until the command file is
// there); the counter sale to a cash register (quantities with three
// decimals, percentages by their pictures "@E 999,99" and "@E 99,99", only
// TIPOCODICE 1 counted as a charge, ".2" lines sold as items, no wait).
struct Regole_scontrino
{
    bool telematico = true;             // wording of the messages; MATRICOLA required
    bool spese_speciali = true;         // ".1" and ".5" lines are charges too
    bool quantita_tre_decimali = false; // Q2.000 instead of Q2
    bool percentuali_picture = false;   // " 10.00" (line) / "10.00" (document)
    bool attesa_file = true;            // ask while the command file is not there
    bool riga_2_venduta = false;        // a ".2" line (sale without article code) is an item
};
Regole_scontrino Regole_scontrino_movimento();
Regole_scontrino Regole_scontrino_banco();

// The two checks before a receipt (the previous start file, the previous
// command file), asking the operator; false when the receipt is not to be
// issued (the operator chose so, or the old file could not be removed).
bool Verifica_scontrino_precedente(const Impostazioni_cassa &c,
                                   const Regole_scontrino &regole = Regole_scontrino_movimento());

// A file name of the settings: a bare name, no folder, no "..".
bool Nome_file_cassa_valido(const QString &nome);
// A receipt-lottery code: exactly 8 letters or digits.
bool Codice_lotteria_valido(const QString &codice);

// The configuration failure, or "" when complete: the text that follows the
// heading of the configuration messages. con_matricola: the serial number
// is required (fiscal register).
QString Errore_configurazione_cassa(const Impostazioni_cassa &c, bool con_matricola);
QString Errore_configurazione_cassa(const Impostazioni_cassa &c, const Regole_scontrino &regole);

// Field formats of the records.
QString Importo_cassa(double importo);
QString Quantita_cassa(double quantita);
QString Percentuale_cassa(double percentuale, bool togli_zeri);
// The percentage by a picture of `interi` integer digits and 2 decimals,
// right-aligned, "." for the comma: (10, 3) -> " 10.00".
QString Percentuale_picture_cassa(double percentuale, int interi);
QString Testo_cassa(const QString &testo);
QString Data_cassa(const QDate &data); // ddmmyy
// The description in pieces of at most `lunghezza` characters, trimmed
// (blank pieces kept: callers skip them).
QStringList Pezzi_descrizione(const QString &descrizione, int lunghezza);
// "N1".."N7" for the VAT code, "" when no department has it.
QString Reparto_cassa(const Impostazioni_cassa &c, const QString &codice_iva);

QString Percorso_file_comandi(const Impostazioni_cassa &c);
QString Percorso_file_lancio(const Impostazioni_cassa &c);

// Writes the records as the command file (see above). False with the
// error text; an existing command file is never overwritten.
bool Scrivi_file_comandi(const Impostazioni_cassa &c, const QStringList &record, QString *errore);
// Copies _DAFILEXLIC to the start file, overwriting. False with the error;
// copia_fallita: the template could not be read.
bool Crea_file_lancio(const Impostazioni_cassa &c, QString *errore, bool *copia_fallita = nullptr);

// What a stock movement or a counter sale hands to a receipt: one entry per
// posted line.
struct Riga_scontrino
{
    QString tipo, articolo, desc, um, iva;
    bool garanzia = false;
    double qta = 0, preiva = 0, impiva = 0, nettoiva = 0;
    double sconto1 = 0, sconto2 = 0, scontolist = 0;
    int tipocodice = 0, tipoinp = 0;
};

// Payment kinds of the cash dialog.
constexpr int Pagamento_carta = 2;
constexpr int Pagamento_assegno = 3;
constexpr int Pagamento_ticket = 5;

struct Dati_scontrino
{
    QChar tipo = QLatin1Char('V'); // V sale, J return
    int numero_registrazione = 0;
    QString numero_scontrino; // J: the receipt returned
    QDate data_scontrino;
    int tipo_pagamento = 1;
    double importo_pagato = 0;
    QString codice_lotteria, descrizione_pagamento;
    double sconto_documento = 0; // equivalent document discount %
    double sconto_merce = 0;     // discount on goods gross (COST)
    std::vector<Riga_scontrino> righe;
};

// The live lines of a line buffer (not deleted, ELIMINATO not 1), in
// record order, with the fields above read by name.
std::vector<Riga_scontrino> Righe_scontrino(Tabella &buffer);

// True when no line is a charge (TIPOCODICE 1, and with spese_speciali
// ".1", ".5").
bool Tutte_merci(const std::vector<Riga_scontrino> &righe, bool spese_speciali = true);

// The records of a receipt (a movement's by default). The first line whose
// VAT code no department has is reported ("Codice IVA ... non impostato")
// and makes the result false: the receipt is not to be issued.
bool Record_scontrino_movimento(const Impostazioni_cassa &c, const Dati_scontrino &s, QStringList &record,
                                const Regole_scontrino &regole = Regole_scontrino_movimento());

// After the posting: writes the command file, waits for it (attesa_file)
// and makes the start file. False when the receipt was not issued; the
// document stays posted. comandi_scritti: the command file was written
// (only its start file may have failed).
bool Emetti_scontrino(const Impostazioni_cassa &c, const QStringList &record,
                      const Regole_scontrino &regole = Regole_scontrino_movimento(), bool *comandi_scritti = nullptr);

// Cancellation of a receipt on deletion of a retail sale; false (message
// shown) stops the deletion.
bool Annulla_scontrino(const Impostazioni_cassa &c, const QString &numero, const QDate &data);

// The question before deleting a retail sale whose receipt the register
// may have: 1 "Abbandona", 2 delete without cancelling the receipt, 3
// delete and cancel it (0: closed).
int Chiedi_eliminazione_scontrino();

} // namespace vorn
