#pragma once
// The range of customers or suppliers of a selection page: a start and an
// end account, each typed as master code and sub-account or as name, with
// the accounts list behind a lookup button. Each end remembers the account
// last validated (code, record, name in capitals); choosing a start also
// makes it the end unless told otherwise. The range is given by code or by
// name: the fields of the other way are disabled.

#include <QString>

#include <cstdint>

class QLineEdit;
class QWidget;

namespace vorn {

struct Estremo_conto
{
    int mmcc = 0, ssss = 0;
    uint32_t record = 0;
    QString nome; // in capitals
};

// The six inputs of the range: start and end code pair and name.
struct Campi_intervallo_conti
{
    QLineEdit *da_mmcc = nullptr, *da_ssss = nullptr, *da_nome = nullptr;
    QLineEdit *a_mmcc = nullptr, *a_ssss = nullptr, *a_nome = nullptr;
};

class Intervallo_conti
{
public:
    // tabella: CLIENTI or FORNITOR; titolo: the accounts list's title.
    Intervallo_conti(const Campi_intervallo_conti &campi, const QString &tabella, const QString &titolo);

    // The way of giving the range; Tutti applies it: the first and the last
    // account in that order become the ends.
    void Imposta_per_nome(bool per_nome) { m_per_nome = per_nome; }
    bool Per_nome() const { return m_per_nome; }
    void Tutti();
    // The list closed without a choice writes the end's remembered account
    // back into its inputs, and a start into the end too (off: nothing).
    void Imposta_annullo_riscrive(bool si) { m_annullo_riscrive = si; }
    // The list closed without a choice empties the end's inputs instead.
    void Imposta_annullo_svuota(bool si) { m_annullo_svuota = si; }
    // The list closed without a choice: what it gives back (no account)
    // becomes the end's, and a start's the end's too.
    void Imposta_annullo_restituito(bool si) { m_annullo_restituito = si; }
    // Off: a start found or chosen fills the start alone.
    void Imposta_da_anche_a(bool si) { m_da_anche_a = si; }
    // On: the list opens on its first record when the end's account is not
    // there (off: on the nearest one).
    void Imposta_lista_dal_primo(bool si) { m_lista_dal_primo = si; }
    // On: leaving a master code changes nothing, and leaving a sub-account
    // seeks the pair each time unless it is the account already found.
    void Imposta_cerca_ogni_uscita(bool si) { m_cerca_ogni_uscita = si; }
    // On: the lookup is the plain list of the table (MMCC, SSSS, "Ragione
    // Sociale", the name first by name) on the nearest account, in place of
    // the accounts list.
    void Imposta_lista_semplice(bool si) { m_lista_semplice = si; }

    // A range input left: the code inputs always, a name only when changed.
    // False when w is none of the six.
    bool Uscita(QWidget *w, bool cambiato);
    // The accounts list for one end (true: the start); the focus then goes
    // to the sub-account after a choice by code, else to the name or the
    // master code.
    void Lista(bool da);

    const Estremo_conto &Da() const { return m_da; }
    const Estremo_conto &A() const { return m_a; }
    void Metti(bool da, const Estremo_conto &e);

private:
    void Uscita_mastro(bool da);
    void Uscita_sottoconto(bool da);
    void Uscita_nome(bool da);
    QString Tipo_conto() const;

    Campi_intervallo_conti m_campi;
    QString m_tabella, m_titolo;
    bool m_per_nome = false, m_annullo_riscrive = false, m_annullo_svuota = false, m_annullo_restituito = false,
         m_da_anche_a = true, m_lista_dal_primo = false, m_cerca_ogni_uscita = false, m_lista_semplice = false;
    int Lista_semplice(int &mmcc, int &ssss, QString &nome) const;
    Estremo_conto m_da, m_a;
};

} // namespace vorn
