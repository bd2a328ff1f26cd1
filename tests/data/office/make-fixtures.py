#!/usr/bin/python3
# Writes the workbook fixtures of the office tests and the hostile fuzz
# seeds, each with the program the tests take it from: python3-xlwt for
# .xls, python3-openpyxl for .xlsx, the zip module for packages no
# spreadsheet program would write. Run from the checkout's root:
#   /usr/bin/python3 tests/data/office/make-fixtures.py
import datetime
import os
import zipfile

DATA = "tests/data/office"
SEEDS = "tools/fuzz/seeds"

PACKAGE_RELS = ('<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                '<Relationship Id="r1" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
                'relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>')
BOOK_RELS = ('<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
             '<Relationship Id="s1" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
             'relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>')
BOOK = ('<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
        'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
        '<sheets><sheet name="S" sheetId="1" r:id="s1"/></sheets></workbook>')


def bare_package(path, sheet_xml):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("_rels/.rels", PACKAGE_RELS)
        z.writestr("xl/workbook.xml", BOOK)
        z.writestr("xl/_rels/workbook.xml.rels", BOOK_RELS)
        z.writestr("xl/worksheets/sheet1.xml", sheet_xml)


def deep_value_seed():
    # A cell value of 58,593 nested elements: a reader that reads the text
    # recursively runs out of stack.
    n = 58593
    bare_package(os.path.join(SEEDS, "xlsx_workbook", "deep-value.xlsx"),
                 '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
                 '<row r="1"><c r="A1"><v>' + "<b>" * n + "</b>" * n + '</v></c></row></sheetData></worksheet>')


def hostile_package_seeds():
    # A sheet whose relationship leads out of the package, a package that
    # holds a part twice (under one spelling and under two), and a table of
    # texts declared past the cell cap.
    def package(path, rels_target, parts):
        with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
            z.writestr("_rels/.rels", PACKAGE_RELS)
            z.writestr("xl/workbook.xml", BOOK)
            z.writestr("xl/_rels/workbook.xml.rels", BOOK_RELS.replace("worksheets/sheet1.xml", rels_target))
            for name, text in parts:
                z.writestr(name, text)
    sheet = ('<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
             '<row r="1"><c r="A1" t="s"><v>0</v></c></row></sheetData></worksheet>')
    package(os.path.join(SEEDS, "xlsx_workbook", "sheet-outside.xlsx"), "../../../../etc/passwd",
            [("xl/worksheets/sheet1.xml", sheet)])
    package(os.path.join(SEEDS, "xlsx_workbook", "part-twice.xlsx"), "worksheets/sheet1.xml",
            [("xl/worksheets/sheet1.xml", sheet), ("xl/worksheets/sheet1.xml", "<worksheet/>")])
    package(os.path.join(SEEDS, "xlsx_workbook", "part-two-spellings.xlsx"), "worksheets/sheet1.xml",
            [("xl/worksheets/sheet1.xml", sheet), ("XL/Worksheets/Sheet1.xml", "<worksheet/>")])
    strings_rel = ('<Relationship Id="t1" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
                   'relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>')
    with zipfile.ZipFile(os.path.join(SEEDS, "xlsx_workbook", "declared-texts.xlsx"), "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("_rels/.rels", PACKAGE_RELS)
        z.writestr("xl/workbook.xml", BOOK)
        z.writestr("xl/_rels/workbook.xml.rels", BOOK_RELS.replace("</Relationships>", strings_rel))
        z.writestr("xl/sharedStrings.xml", '<sst uniqueCount="99999999"><si/><si><t>a</t></si></sst>')
        z.writestr("xl/worksheets/sheet1.xml", sheet)


def xlwt_flags():
    # The 1904 date system, the second sheet active, booleans and an error.
    import xlwt
    book = xlwt.Workbook()
    book.dates_1904 = True
    day = xlwt.easyxf(num_format_str="dd/mm/yyyy")
    first = book.add_sheet("First")
    first.write(0, 0, "one")
    flags = book.add_sheet("Flags")
    flags.write(0, 0, True)
    flags.write(0, 1, False)
    flags.write(0, 2, 1)
    flags.row(0).set_cell_error(3, "#DIV/0!")
    flags.write(1, 0, datetime.date(2024, 1, 5), day)
    flags.write(1, 1, datetime.datetime(2024, 1, 6, 10, 30), xlwt.easyxf(num_format_str="dd/mm/yyyy hh:mm"))
    flags.write(1, 2, "text")
    book.set_active_sheet(1)
    flags.set_selected(True)
    first.set_selected(False)
    book.save(os.path.join(DATA, "xlwt-flags.xls"))
    # The workbook stream alone, for the records reader's fuzz target.
    with open(os.path.join(SEEDS, "xls_records", "xlwt-flags.biff"), "wb") as seed:
        seed.write(book.get_biff_data())


def xlwt_hostile():
    # One long text shown by many cells, and a sheet whose two cells span
    # every row and column of the format: small files that cost much to read.
    import xlwt
    book = xlwt.Workbook()
    sheet = book.add_sheet("Shared")
    text = "x" * 5000
    for i in range(1500):
        sheet.write(i // 50, i % 50, text)
    book.save(os.path.join(DATA, "xlwt-shared.xls"))
    book = xlwt.Workbook()
    sheet = book.add_sheet("Corners")
    sheet.write(0, 0, "first")
    sheet.write(65535, 255, "last")
    book.save(os.path.join(DATA, "xlwt-corners.xls"))


def xlwt_numbers():
    # A hundred numbers, and the same workbook whose stream's third sector
    # leads back to its second: a reader that follows the chain meets the
    # first cells only.
    import struct
    import xlwt
    book = xlwt.Workbook()
    sheet = book.add_sheet("Numbers")
    for i in range(100):
        sheet.write(i // 20, i % 20, i + 1)
    path = os.path.join(DATA, "xlwt-numbers.xls")
    book.save(path)
    with open(path, "rb") as f:
        looped = bytearray(f.read())
    table = 512 + struct.unpack_from("<I", looped, 0x4C)[0] * 512
    struct.pack_into("<I", looped, table + 2 * 4, 1)
    for looped_path in (os.path.join(DATA, "xlwt-numbers-looped.xls"),
                        os.path.join(SEEDS, "xls_file", "looped-chain.xls"),
                        os.path.join(SEEDS, "xls_records", "looped-chain.xls")):
        with open(looped_path, "wb") as f:
            f.write(looped)


def openpyxl_1904():
    # The 1904 date system, written by openpyxl.
    import openpyxl
    from openpyxl.utils.datetime import CALENDAR_MAC_1904
    book = openpyxl.Workbook()
    book.epoch = CALENDAR_MAC_1904
    sheet = book.active
    sheet.title = "Dates"
    sheet["A1"] = datetime.date(2024, 1, 5)
    sheet["A2"] = datetime.datetime(2024, 1, 6, 10, 30)
    sheet["A3"] = True
    sheet["A4"] = False
    book.save(os.path.join(DATA, "openpyxl-1904.xlsx"))


if __name__ == "__main__":
    deep_value_seed()
    hostile_package_seeds()
    xlwt_flags()
    xlwt_hostile()
    xlwt_numbers()
    openpyxl_1904()
