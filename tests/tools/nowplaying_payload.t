#!/usr/bin/perl
# The now-playing adapter's payload rules: identity, outside texts and numbers, cover files.
# Argument: the adapter's modules folder.

use strict;
use warnings;
use utf8;

use File::Temp ();
use MIME::Base64 ();
use Test::More;

use lib $ARGV[0];
use NowPlayingAdapter::Election;
use NowPlayingAdapter::Payload;

my %track = ('xesam:title' => 'Song Title', 'mpris:length' => 30_000_000, 'mpris:trackid' => '/0');

sub payload_of {
    my (%extra) = @_;
    return NowPlayingAdapter::Payload::payload(
        bus => 'org.mpris.MediaPlayer2.mpv', entry => 'mpv', status => 'Playing', metadata => {%track},
        rate => 1, position => 1_500_000, now => 1_767_268_800_000_000, micros => 1, artwork => 0, %extra);
}

# Identity
for my $case (
    ['org.mpris.MediaPlayer2.mpv', 'mpv', 'mpv'],
    ['org.mpris.MediaPlayer2.vlc.instance4242', undef, 'vlc'],
    ['org.mpris.MediaPlayer2.firefox.instance_1_84', 'firefox', 'firefox'],
    ['org.mpris.MediaPlayer2.spotify', 'spotify', 'com.spotify.client'],
    ['org.mpris.MediaPlayer2.spotify', 'com.spotify.Client', 'com.spotify.client'],
    ['org.mpris.MediaPlayer2.chromium.instance77', 'bad entry/../x', 'chromium'],
) {
    is(NowPlayingAdapter::Payload::bundle_id($case->[0], $case->[1]), $case->[2], "identity of $case->[0]");
}

# The keys of a playing track
is_deeply(payload_of(), {
    bundleIdentifier => 'mpv', title => 'Song Title', playing => JSON::PP::true, durationMicros => 30_000_000,
    elapsedTimeMicros => 1_500_000, timestampEpochMicros => 1_767_268_800_000_000, playbackRate => 1,
    uniqueIdentifier => '/0',
}, 'playing track');
is_deeply(payload_of(micros => 0, status => 'Paused'), {
    bundleIdentifier => 'mpv', title => 'Song Title', playing => JSON::PP::false, duration => 30,
    elapsedTime => 1.5, timestamp => 1_767_268_800, playbackRate => 1, uniqueIdentifier => '/0',
}, 'paused track in seconds');

# Outside texts and numbers
my $odd = payload_of(metadata => {
    'xesam:title' => "Can\xc3\xa7\xc3\xa3o\nnova\x00", 'xesam:artist' => ['A', undef, "B\x{7f}"],
    'xesam:album' => 'x' x 5000, 'mpris:length' => -5, 'mpris:trackid' => '/org/mpris/MediaPlayer2/TrackList/NoTrack',
}, position => 'NaN', rate => 1e300);
is($odd->{title}, 'Canção nova', 'UTF-8 bytes decoded, control characters gone');
is($odd->{artist}, 'A, B', 'artists joined');
is(length $odd->{album}, 1000, 'long text cut');
ok(!exists $odd->{durationMicros}, 'no duration below 1');
is($odd->{elapsedTimeMicros}, 0, 'a position that is not a number counts as 0');
is($odd->{playbackRate}, 1, 'an absurd rate counts as 1');
ok(!exists $odd->{uniqueIdentifier}, 'the no-track id is no id');
is(payload_of(position => 9e30)->{elapsedTimeMicros}, 315_360_000_000_000, 'huge position clamped');
is(NowPlayingAdapter::Payload::encode(payload_of(metadata => {'xesam:title' => "\xff\xfeX"}))
    =~ /"title":"\x{ef}\x{bf}\x{bd}\x{ef}\x{bf}\x{bd}X"/ ? 1 : 0, 1, 'invalid UTF-8 becomes U+FFFD in the JSON');

for my $case (['Stopped', {%track}], ['Playing', {}], ['Playing', {'xesam:title' => '  '}], ['Playing', 'x']) {
    is(payload_of(status => $case->[0], metadata => $case->[1]), undef, "nothing to show ($case->[0])");
}

# Covers
my $cache = File::Temp->newdir;
local $ENV{XDG_CACHE_HOME} = "$cache";
mkdir "$cache/mpv";
my $png = "\x89PNG\r\n\x1a\n" . ('p' x 100);
sub write_file { my ($path, $bytes) = @_; open my $fh, '>:raw', $path or die; print $fh $bytes; close $fh }
write_file("$cache/mpv/capa 1.png", $png);
write_file("$cache/mpv/texto.png", 'não é imagem');
write_file("$cache/mpv/grande.png", "\x89PNG\r\n\x1a\n" . ("\0" x (4 * 1024 * 1024)));
my $outside = File::Temp->newdir;
write_file("$outside/fora.png", $png);
symlink("$outside/fora.png", "$cache/mpv/atalho.png");

sub art { return {payload_of(artwork => 1, metadata => {%track, 'mpris:artUrl' => $_[0]})->%*} }
is_deeply([@{art('https://i.scdn.co/image/ab67')}{qw(artworkURL artworkData)}], ['https://i.scdn.co/image/ab67', undef],
    'https address passed');
is(art("file://$cache/mpv/capa%201.png")->{artworkData}, MIME::Base64::encode_base64($png, ''), 'cached image read');
is(art("file://$cache/mpv/capa%201.png")->{artworkMimeType}, 'image/png', 'its type');
for my $case (
    ["file://$outside/fora.png", 'outside the cache'],
    ["file://$cache/mpv/atalho.png", 'a link out of the cache'],
    ["file://$cache/mpv/../../" . substr("$outside", 1) . '/fora.png', 'dot-dot out of the cache'],
    ["file://$cache/mpv/texto.png", 'not an image'],
    ["file://$cache/mpv/grande.png", '4 MB or more'],
    ["file://$cache/mpv/nada.png", 'missing'],
    ['http://example.com/a.png', 'plain http'],
    ['https://example.com/a b.png', 'https with a blank'],
    ["file://$cache/mpv/capa%00.png", 'a NUL byte'],
) {
    my $got = art($case->[0]);
    ok(!exists $got->{artworkData} && !exists $got->{artworkURL}, "no cover: $case->[1]");
}
ok(!exists payload_of(artwork => 0, metadata => {%track, 'mpris:artUrl' => 'https://x.org/a'})->{artworkURL},
    'no artwork asked, none given');

# Election
my $e = NowPlayingAdapter::Election->new;
$e->update('a', 'Playing');
$e->update('b', 'Paused');
is($e->elected, 'a', 'the playing one');
$e->update('a', 'Paused');
is($e->elected, 'a', 'paused stays elected');
$e->update('b', 'Playing');
is($e->elected, 'b', 'the one that starts playing takes over');
$e->update('a', 'Playing');
$e->update('a', 'Stopped');
is($e->elected, 'b', 'a stopped player hands over to the one still playing');
$e->remove('b');
is($e->elected, undef, 'nothing left to show');
$e->update('c', 'Paused');
is($e->elected, 'c', 'a paused one when nothing plays');

done_testing();
