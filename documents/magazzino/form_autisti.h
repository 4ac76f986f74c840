#pragma once
// The frame of the two drivers' forms (the assignment of documents and the
// day list): a driver in the header, a grid of documents over a work copy
// keyed by kind, number, date and causal. What they share:
//  - the edited flag: set when the form is cleared, when a cell's editor
//    closes and by Esc, cleared when an editor opens; the grid commands the
//    form names (Comando_dopo_modifica) act only while it is set;
//  - Del marks or restores a written row; a marked row whose document was
//    typed again in another row stays marked (the text of ripristino);
//  - Insert alone is ignored; F4, F9 and F10 as every line grid;
//  - Enter on an empty kind, or on no number of a row that is not a free
//    entry, runs the cell's check at once and then moves on;
//  - the band: navy with white bold text while the grid has the focus,
//    money green with black regular text outside it;
//  - the keys of the documents in the grid (Chiavi);
//  - the driver: the name left is looked up (the list when no driver has
//    it), the lines page only for the driver in hand;
//  - Enter on the header's last fields (Campi_ritorno) back to the
//    driver's name;
//  - the date cell, the grid's lines present.

#include "documents/comune/documento_form.h"

#include <QString>

#include <initializer_list>
#include <vector>

class QDate;
class QKeyEvent;
class QLineEdit;

namespace vorn {

class Documento_base;

class Form_autisti : public DocumentForm
{
public:
    // The keys of the grid's rows of a kind other than L with a number,
    // not marked removed, one "|"-ended key each.
    QString Chiavi() const;
    // The edited flag.
    bool Modifica_finita() const { return m_finita; }

    // The header's driver and date, as both forms name them.
    QLineEdit *ED_NOME_AUTIS = nullptr, *ED_SIGLA_AUTI = nullptr;
    ui::DateEdit *ME_DATA = nullptr;
    QWidget *BTR_AUTISTA = nullptr;

    // The document written (F10).
    virtual void TB_CONFClick() = 0;
    // The drivers' list.
    virtual void BTR_AUTISTAClick() = 0;

protected:
    // ripristino: said when a marked row cannot be restored.
    Form_autisti(QWidget *owner, const QString &nome, const QString &titolo, const QString &ripristino);

    // The grid over the document's work copy: numero and data name the
    // document's fields there; the editor hooks and the colours of the frame.
    void Prepara_griglia(ui::WorkGrid *griglia, Documento_base &documento, const char *numero, const char *data);
    ui::WorkGrid *Griglia() const override { return m_griglia; }
    void Salva() override { TB_CONFClick(); }
    // Typed text goes upper case, the caret kept.
    static void Maiuscole(QLineEdit *e);
    // The date field left: a typed date completed and checked (cleared and
    // focused again when wrong). True for a date now in it.
    static bool Data_completata(ui::DateEdit *data);

    // True when nome (upper case) is the driver in hand.
    virtual bool Autista_tenuto(const QString &nome) const = 0;
    // The driver of a record of AUTISTI into the header.
    virtual void Scegli_autista(uint32_t record) = 0;
    // The driver's name left: a name other than the driver in hand is
    // looked up, the list when no driver with a sigla has it. True when it
    // was looked up.
    bool Cerca_autista();
    // The driver's name (Cerca_autista) and the date (completed) left.
    void Uscita_campo(QWidget *w) override;
    bool Puo_entrare_corpo() override;
    bool Righe_presenti() override;
    // The date cell of row riga: a typed date into the row.
    bool Data_cella(uint32_t riga, QString &testo);

    // The header's fields from which Enter goes back to the driver's name.
    void Campi_ritorno(std::initializer_list<QWidget *> campi) { m_ritorno = campi; }
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

    // The clearing's part of the frame: the flag set, the band outside.
    void Azzera_griglia();
    // The page shown: the band follows the grid.
    virtual void Pagina_cambiata(bool corpo);

    // The grid commands that wait for the edited flag.
    virtual bool Comando_dopo_modifica(int tasto, Qt::KeyboardModifiers mod) const;
    // Keys the member handles after the frame's (true consumes).
    virtual bool Tasto_griglia(QKeyEvent *) { return false; }
    // Del (Ctrl+Del with mod) on the written row r, before the grid marks,
    // restores or removes it; false keeps the row as it is.
    virtual bool Puo_marcare(uint32_t, Qt::KeyboardModifiers) { return true; }
    // Ctrl+Ins (Ctrl+0 of the keypad) inserts a blank row; else ignored.
    virtual bool Inserisce_righe() const { return false; }

    bool Tasto_righe(QKeyEvent *e) final;

private:
    ui::WorkGrid *m_griglia = nullptr;
    Documento_base *m_documento = nullptr;
    Tabella *m_righe = nullptr;
    const QString m_ripristino;
    std::vector<QWidget *> m_ritorno;
    const char *m_numero = "NUMERO";
    const char *m_data = "DATA";
    bool m_finita = true;
};

} // namespace vorn
